#pragma once
// The shape of every message box, the program's and any other program's
// that shows boxes: a dialog with a title and a close box (no minimise or
// maximise box), an icon, a plain text (never markup) shown whole and
// wrapped, buttons that carry text only. A text taller than the screen
// leaves scrolls inside the box, whose buttons stay in view; the box fits
// the screen. Each box reports itself to QGUI_BOX_REPORT once it is up.
#include <QMessageBox>
#include <QPoint>

#include <vector>

class QScreen;

namespace gui {

struct BoxContent {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> buttons{QMessageBox::Ok};
    // The button Enter presses.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A box ready to be placed and shown (exec), a dialog of `parent` when
// given one; the caller owns it. Esc answers Cancel when the box has it,
// else the only button when there is one.
QMessageBox* NewMessageBox(QWidget* parent, const BoxContent& content);

// Where a dialog moved to `at` (its frame's top left) lies whole inside the
// screen's work area, moved as little as that takes. The frame is the one
// the window manager gave the dialog once it is shown, before that a title
// bar and borders as large as window managers draw them; a tip or popup
// has none.
QPoint KeptOnScreen(const QWidget& dialog, QPoint at, const QScreen& screen);

}  // namespace gui
