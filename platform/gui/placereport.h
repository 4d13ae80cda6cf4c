#pragma once
// Where the program put a window of its own: with QGUI_PLACE_REPORT naming
// a file, each child window of the shell, once placed as it is first
// shown, and each tip under an entry field, as it is shown, append one line
// of JSON to that file: what it is ("window" or "tip"), its title (a tip's
// is its text), its rectangle on the screen, the rectangle it must lie in
// (the shell's work area for a child window, the screen's for a tip), and
// whether it lies whole inside that. A test that drives the program on a
// desktop reads it to tell a window in view from one that opened out of it.
#include <QRect>
#include <QString>

class QWidget;

namespace gui {

void ReportPlace(const QString& kind, const QString& title, const QRect& placed, const QRect& area);

}  // namespace gui
