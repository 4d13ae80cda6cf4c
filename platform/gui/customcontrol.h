#pragma once
// CUSTOMCONTROL: a control whose look is its class's own. The library gives
// it a plain surface and calls Paint whenever the surface is painted; a
// subclass draws there and asks for a paint with Redraw.
#include "gui/control.h"

class QPainter;

namespace gui {

class CUSTOMCONTROL : public CONTROL {
public:
    CUSTOMCONTROL(WINDOW* owner, const TemplateItem& item);
    CUSTOMCONTROL(WINDOW* owner, int id, POINT at, DIMENSION size);
    ~CUSTOMCONTROL() override;

    // The surface's size in pixels (its client rectangle from 0, 0).
    DIMENSION ClientSize() const;

protected:
    // Draws the control; the painter covers the client rectangle.
    virtual void Paint(QPainter& painter);
    // The surface is painted again once the library handles events.
    void Redraw();

private:
    class Surface;
    static QWidget* NewSurface(WINDOW* owner);
};

}  // namespace gui
