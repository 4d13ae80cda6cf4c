#pragma once
// CALCSLE: a numeric picture edit field that opens the popup calculator on
// a double-click, on Ctrl+Enter and from its context menu ("&Calculator");
// PBCALCSLE adds the calculator button at its right edge.
#include "controls/rightsle.h"

namespace controls {

// The context menu's command.
constexpr int kCmdCalculator = 22568;

class CALCSLE : public RIGHTSLE {
public:
    CALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    CALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
    long DISPATCH(const gui::Event& e) override;

protected:
    // The calculator triggers of a writable numeric field: the button-up
    // clears the all-selected flag (and goes on); the double-click and the
    // menu command run the popup action. -1: not taken here.
    long CalcTriggers(const gui::Event& e);

private:
    void Setup();
};

class PBCALCSLE : public CALCSLE {
public:
    PBCALCSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    PBCALCSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
};

}  // namespace controls
