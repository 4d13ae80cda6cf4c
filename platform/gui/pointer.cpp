/*
 * Sets and reads the wait cursor on the window's widget, which itself holds the state.
 */
#include "gui/pointer.h"

#include "gui/window.h"

#include <QWidget>

namespace gui {

void Pointer(WINDOW& window, int kind) {
    QWidget* w = window.Handle();
    if (!w) return;
    if (kind == POINTERHOURGLASS) w->setCursor(Qt::WaitCursor);
    else w->unsetCursor();
}

int Pointer(const WINDOW& window) {
    QWidget* w = window.Handle();
    // A widget without a cursor of its own reports its parent's, so the attribute is tested first:
    // a child of a waiting window answers POINTERARROW.
    return w && w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor ? POINTERHOURGLASS
                                                                                               : POINTERARROW;
}

}  // namespace gui
