#include "gui/dialogplace.h"

#include "gui/window.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace gui {

QWidget* DialogParent(const WINDOW* owner) {
    if (owner && owner->Handle()) return owner->Handle()->window();
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

void CentreOverParent(QWidget* dialog) {
    QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!parent) return;
    QRect over = parent->frameGeometry();
    if (parent->windowState() & Qt::WindowMaximized)
        if (QScreen* s = parent->screen()) over = s->availableGeometry();
    QRect r = dialog->frameGeometry();
    r.moveCenter(over.center());
    dialog->move(r.topLeft());
}

}  // namespace gui
