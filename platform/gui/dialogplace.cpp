#include "gui/dialogplace.h"

#include "gui/boxshape.h"
#include "gui/window.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace gui {

QWidget* DialogParent(const WINDOW* owner) {
    if (owner && owner->Handle()) return owner->Handle()->window();
    // A box the code of a window's method opens is that window's, whatever
    // window is active at that moment (the window manager may not yet have
    // made it active again), unless a modal window opened since blocks it.
    QWidget* modal = QApplication::activeModalWidget();
    const WINDOW* running = WINDOW::MethodRunning();
    QWidget* mine = running && running->Handle() ? running->Handle()->window() : nullptr;
    if (mine && mine->isVisible() && (!modal || modal == mine)) return mine;
    if (modal) return modal;
    // A window that takes no input (a start-up picture that goes by itself)
    // holds no dialog, even while it is still the active one.
    QWidget* active = QApplication::activeWindow();
    if (active && !TakesNoInput(active)) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

bool TakesNoInput(const QWidget* window) { return window->windowFlags() & Qt::WindowDoesNotAcceptFocus; }

void CentreOverParent(QWidget* dialog) {
    QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!parent) return;
    QRect over = parent->frameGeometry();
    QScreen* screen = parent->screen();
    if (screen && (parent->windowState() & Qt::WindowMaximized)) over = screen->availableGeometry();
    QRect r = dialog->frameGeometry();
    r.moveCenter(over.center());
    dialog->move(screen ? KeptOnScreen(*dialog, r.topLeft(), *screen) : r.topLeft());
}

}  // namespace gui
