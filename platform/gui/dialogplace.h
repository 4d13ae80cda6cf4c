#pragma once
// Where dialogs and message boxes go: each belongs to a window of the
// program (for the window manager a dialog of it: no minimise or maximise
// box, kept over it) and opens centred over that window.
class QWidget;

namespace gui {

class WINDOW;

// The top-level window a dialog of `owner` belongs to: the owner's, else
// that of the window whose method runs (unless another modal dialog is
// up), else the open modal dialog, else the active window, else the shell.
QWidget* DialogParent(const WINDOW* owner);
// A window that is never activated and never holds a dialog of its own.
bool TakesNoInput(const QWidget* window);
// Centres `dialog` over its parent; over the screen's work area while the
// parent is maximised (its frame may not have grown yet). A dialog that
// would reach past the work area is moved inside it.
void CentreOverParent(QWidget* dialog);

}  // namespace gui
