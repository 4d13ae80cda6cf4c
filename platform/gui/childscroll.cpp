#include "gui/childscroll.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace gui {

ChildScroll::ChildScroll(QWidget* contents) {
    setObjectName(QStringLiteral("CHILDSCROLL"));
    setFrameShape(QFrame::NoFrame);
    // Not a stop of the Tab chain, and no keys of its own: a key the focused
    // control leaves goes on to the window as it did without the scroll area.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(contents);
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now)) Reveal(now);
    });
}

QSize ChildScroll::sizeHint() const {
    if (!widget()) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
}

void ChildScroll::ShowFocus() {
    QWidget* focus = widget() ? widget()->focusWidget() : nullptr;
    if (focus && focus->isVisible()) Reveal(focus);
}

void ChildScroll::Reveal(const QWidget* control) {
    // The whole control where the view holds it, else its top left; a
    // little room around it.
    constexpr int kRoom = 8;
    const QRect r(control->mapTo(widget(), QPoint(0, 0)), control->size());
    ensureVisible(r.right(), r.bottom(), kRoom, kRoom);
    ensureVisible(r.left(), r.top(), kRoom, kRoom);
}

void ChildScroll::keyPressEvent(QKeyEvent* e) { e->ignore(); }

void ChildScroll::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    // A window made smaller keeps the control the clerk is in in view.
    ShowFocus();
}

bool ChildScroll::eventFilter(QObject* watched, QEvent* e) {
    // The contents' layout changed: the frame around may want another size.
    if (watched == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, e);
}

}  // namespace gui
