/*
 * Qt paint events on a child widget of the owner's form are passed to the virtual Paint through a
 * back pointer, which the constructors set and the destructor clears.
 */
#include "gui/customcontrol.h"

#include "gui/window.h"

#include <QPainter>
#include <QWidget>

namespace gui {

class CUSTOMCONTROL::Surface : public QWidget {
public:
    explicit Surface(QWidget* parent) : QWidget(parent) {}
    CUSTOMCONTROL* control = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!control) return;
        QPainter painter(this);
        control->Paint(painter);
    }
};

// Called while the base class is still being constructed, so the surface starts without its
// control.
QWidget* CUSTOMCONTROL::NewSurface(WINDOW* owner) { return new Surface(owner->Form()); }

CUSTOMCONTROL::CUSTOMCONTROL(WINDOW* owner, const TemplateItem& item) : CONTROL(owner, item, NewSurface(owner)) {
    static_cast<Surface*>(Handle())->control = this;
    Handle()->setObjectName(QString::fromStdString(Name().empty() ? "CUSTOMCONTROL" : Name()));
}

CUSTOMCONTROL::CUSTOMCONTROL(WINDOW* owner, int id, POINT at, DIMENSION size)
    : CONTROL(owner, id, at, size, NewSurface(owner)) {
    static_cast<Surface*>(Handle())->control = this;
}

CUSTOMCONTROL::~CUSTOMCONTROL() {
    // A surface that outlives its control must not call Paint on a destroyed object.
    if (Handle()) static_cast<Surface*>(Handle())->control = nullptr;
}

DIMENSION CUSTOMCONTROL::ClientSize() const {
    return Handle() ? DIMENSION{Handle()->width(), Handle()->height()} : DIMENSION{};
}

void CUSTOMCONTROL::Paint(QPainter&) {}

void CUSTOMCONTROL::Redraw() {
    // update() only queues the paint, so several calls before the event loop runs merge into one.
    if (Handle()) Handle()->update();
}

}  // namespace gui
