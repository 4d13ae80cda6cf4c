/*
 * Puts a stage for the calculator triggers ahead of the edit field's own message handling. Setup
 * registers SHOWCALC by name and stores that name in SYMMETHOD. DISPATCH offers an event to
 * CalcTriggers first, which calls the named method or declines, and what it declines goes to
 * RIGHTSLE.
 */
#include "controls/calcsle.h"

#include "controls/bitmap_button.h"

namespace controls {

CALCSLE::CALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : RIGHTSLE(owner, item) { Setup(); }

CALCSLE::CALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size) : RIGHTSLE(owner, id, at, size) {
    Setup();
}

void CALCSLE::Setup() {
    CONTEXTMENU("CalcSLEContextMenu", {{22567, {"_FILE", "&File"}},
                                       {kCmdCalculator, {"FILE_CALCULATOR", "&Calculator", "Popup Calculator"}}});
    RegisterMethod("SHOWCALC", [this] { SHOWCALC(); });
    // The triggers look the method up by this name at the time of the event, so another registered
    // name redirects the double-click and the menu command alike.
    SYMMETHOD = "SHOWCALC";
}

long CALCSLE::CalcTriggers(const gui::Event& e) {
    if (FieldKind() != Kind::Numeric || IsReadOnly()) return -1;
    switch (e.message) {
    case gui::WM_LBUTTONUP:
        // A click places the caret: the next digit is inserted there.
        LALLSELECTED = false;
        return -1;
    case gui::WM_LBUTTONDBLCLK:
        // With no method registered under the name, the double-click is left to the base class.
        if (!HasMethod(SYMMETHOD)) return -1;
        CallMethod(SYMMETHOD);
        return 1;
    case gui::WM_COMMAND:
        if (e.wParam != kCmdCalculator || !HasMethod(SYMMETHOD)) return -1;
        CallMethod(SYMMETHOD);
        return 1;
    default: return -1;
    }
}

long CALCSLE::DISPATCH(const gui::Event& e) {
    const long r = CalcTriggers(e);
    // Zero also counts as taken; only a negative result lets the base class see the event.
    return r >= 0 ? r : RIGHTSLE::DISPATCH(e);
}

PBCALCSLE::PBCALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : CALCSLE(owner, item) {
    MakeSideButton("CALCUP", "CALCDN");
    SHOWPB();
}

PBCALCSLE::PBCALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size)
    : CALCSLE(owner, id, at, size) {
    MakeSideButton("CALCUP", "CALCDN");
    SHOWPB();
}

}  // namespace controls
