#pragma once
// Pictures of windows for people to look at: the window's own drawing with
// a plain title bar (caption and icon) on top, as a desktop would frame it,
// and popups (open menus) drawn over it where they stand.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

namespace screenshots {

QPixmap Framed(QWidget* window, const std::vector<QWidget*>& popups = {});
bool Save(const QPixmap& picture, const QString& folder, const QString& name);

}  // namespace screenshots
