/*
 * Sends typed characters and Enter through an InlineCalculator, which exists only while the field
 * spec is numeric. A step loads the edit field's state into `calc_->field`, lets the calculator
 * work on it and stores it back; a step without the load would work on old text. Without a
 * calculator the events go to RIGHTSLE.
 */
#include "controls/inlinecalcsle.h"

namespace controls {

INLINECALCSLE::INLINECALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : CALCSLE(owner, item) {
    Setup();
}

INLINECALCSLE::INLINECALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size)
    : CALCSLE(owner, id, at, size) {
    Setup();
}

void INLINECALCSLE::Setup() {
    PROCESSENTERKEY(true);
    // While the base constructors run, a virtual call does not reach this class's FieldSpec.
    // Setting the same spec again builds the calculator for it.
    FieldSpec(FieldSpec());
}

void INLINECALCSLE::FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec) {
    RIGHTSLE::FieldSpec(std::move(spec));
    calc_.reset();
    if (FieldKind() != Kind::Numeric) return;
    // `spec` has been moved from, so the stored one is read.
    const rdd::FIELDSPEC& f = *FieldSpec();
    NumericSpec s;
    s.type = 'N';
    s.length = f.Length();
    s.decimals = f.Decimals();
    s.picture = f.Picture();
    calc_ = std::make_unique<InlineCalculator>(s);
}

long INLINECALCSLE::DISPATCH(const gui::Event& e) {
    // A negative result means the event was not taken; 0 counts as handled.
    if (const long r = CalcTriggers(e); r >= 0) return r;
    // Enter reaches the keys only when the field does not take it: the base
    // hands it on to the window.
    if (calc_ && !IsReadOnly() && e.message == gui::WM_CHAR && e.wParam != 13) {
        // Ctrl+X, C, V and Z did their work on the key press.
        if ((e.wParam == 3 || e.wParam == 22 || e.wParam == 24 || e.wParam == 26) &&
            (gui::GetKeyState(gui::VK_CONTROL) & 0x8000))
            return 1;
        LoadEngine(calc_->field);
        calc_->TypeChar(static_cast<char>(e.wParam));
        StoreEngine(calc_->field);
        return 1;
    }
    return RIGHTSLE::DISPATCH(e);
}

long INLINECALCSLE::PROCESSENTER() {
    if (calc_) {
        LoadEngine(calc_->field);
        const bool evaluated = calc_->PROCESSENTER();
        StoreEngine(calc_->field);
        // With nothing evaluated, Enter does its usual work in the base class.
        if (evaluated) return 1;
    }
    return RIGHTSLE::PROCESSENTER();
}

void INLINECALCSLE::FOCUSCHANGE(bool gained) {
    RIGHTSLE::FOCUSCHANGE(gained);
    if (calc_) calc_->FOCUSCHANGE(FOCUSSELECT == 0);
}

PBINLINECALCSLE::PBINLINECALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : INLINECALCSLE(owner, item) {
    MakeSideButton("CALCUP", "CALCDN");
}

PBINLINECALCSLE::PBINLINECALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size)
    : INLINECALCSLE(owner, id, at, size) {
    MakeSideButton("CALCUP", "CALCDN");
}

}  // namespace controls
