/*
 * Builds a picture of a window from Qt's own grab of it, with a title bar and border painted
 * around, and writes pictures as PNG files. Framed composes everything in memory; Save does the
 * file work and reports a failed write on stderr.
 */
#include "picture.h"

#include <QDir>
#include <QPainter>

#include <cstdio>

namespace screenshots {

QPixmap Framed(QWidget* window, const std::vector<QWidget*>& popups) {
    QPixmap content = window->grab();
    for (QWidget* popup : popups) {
        if (!popup || !popup->isVisible()) continue;
        QPainter p(&content);
        // The difference of the two global origins is the popup's place inside the window's
        // picture.
        p.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), popup->grab());
    }
    // A frameless window gets neither bar nor border, so its picture keeps the size of the grab.
    const bool titled = !(window->windowFlags() & Qt::FramelessWindowHint);
    const int bar = titled ? 24 : 0, border = titled ? 1 : 0;
    // A titled grab of 900 by 640 becomes 902 by 666, with the content drawn at (1, 25).
    QPixmap out(content.width() + 2 * border, content.height() + bar + 2 * border);
    out.fill(QColor(60, 80, 120));
    QPainter p(&out);
    if (titled) {
        QLinearGradient g(0, 0, out.width(), 0);
        g.setColorAt(0, QColor(10, 36, 106));
        g.setColorAt(1, QColor(166, 202, 240));
        p.fillRect(QRect(0, 0, out.width(), bar + border), g);
        int x = 4;
        if (!window->windowIcon().isNull()) {
            p.drawPixmap(x, (bar - 16) / 2 + border, window->windowIcon().pixmap(16, 16));
            // With an icon the caption starts at 24 instead of 4, clear of the 16 pixel icon.
            x += 20;
        }
        QFont f = window->font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(x, border, out.width() - x - 4, bar), Qt::AlignVCenter | Qt::AlignLeft,
                   window->windowTitle());
    }
    p.drawPixmap(border, bar + border, content);
    return out;
}

bool Save(const QPixmap& picture, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace screenshots
