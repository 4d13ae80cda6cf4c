#pragma once
// INLINECALCSLE: a numeric picture edit field that is a pocket calculator:
// the clerk types a calculation into it (120 * 3 Enter) and sees each
// operand and the result in place. The first Enter after a calculation
// shows the result, the next one moves on. Like CALCSLE it opens the popup
// calculator too; PBINLINECALCSLE adds the calculator button.
#include "controls/calcsle.h"
#include "controls/engine/inline_calc.h"

#include <memory>

namespace controls {

class INLINECALCSLE : public CALCSLE {
public:
    INLINECALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    INLINECALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);

    long DISPATCH(const gui::Event& e) override;
    long PROCESSENTER() override;
    void FOCUSCHANGE(bool gained) override;
    using RIGHTSLE::FieldSpec;
    void FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec) override;

    // The calculator's state (nullptr without a numeric field spec).
    InlineCalculator* Calculator() const { return calc_.get(); }

protected:
    NumericEdit* Engine() override { return calc_ ? &calc_->field : RIGHTSLE::Engine(); }

private:
    void Setup();
    std::unique_ptr<InlineCalculator> calc_;
};

class PBINLINECALCSLE : public INLINECALCSLE {
public:
    PBINLINECALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    PBINLINECALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
};

}  // namespace controls
