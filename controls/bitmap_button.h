#pragma once
// WMBITMAPBUTTON: a push button that draws itself as one of two bitmaps,
// released and pressed, and can be a two-state (toggle) button.
// SLEBUTTON: the side button of a picture edit field: the end of a click on
// it posts a message (by default the double-click) to its field, which then
// opens its popup as a double-click in the field would.
#include "gui/controls.h"
#include "gui/graphics.h"
#include "gui/messages.h"

#include <QPointer>

namespace controls {

class RIGHTSLE;

class WMBITMAPBUTTON : public gui::PUSHBUTTON {
public:
    WMBITMAPBUTTON(gui::WINDOW* owner, const gui::TemplateItem& item);
    WMBITMAPBUTTON(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
    ~WMBITMAPBUTTON() override;

    bool LDOWN = false;       // shows the pressed image
    gui::BITMAP HBITMAPUP;    // released image
    gui::BITMAP HBITMAPDOWN;  // pressed image
    bool LTWOSTATE = false;   // each complete click toggles
    bool LINSTATE = false;    // the press that switched it on is not yet released

    long DISPATCH(const gui::Event& e) override;  // 1: handled
    void EXPOSE();                                // paints the image of the state
    void DESTROY();                               // lets both bitmaps go, then the button
    int destroyedBitmaps = 0;                     // bitmaps let go by DESTROY

protected:
    long HandOn(const gui::Event& e) { return messages_ ? messages_->Default(e) : 0; }
    QPointer<gui::MessageTranslator> messages_;

private:
    void Setup();
    class Painter;
    QPointer<QObject> painter_;
};

class SLEBUTTON : public WMBITMAPBUTTON {
public:
    SLEBUTTON(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size, RIGHTSLE* field);

    unsigned NMESSAGE = 0x0203;  // WM_LBUTTONDBLCLK
    long DISPATCH(const gui::Event& e) override;
    RIGHTSLE* Field() const { return field_; }

private:
    RIGHTSLE* field_;
    bool pressed_ = false;
};

}  // namespace controls
