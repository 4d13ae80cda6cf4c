#pragma once
// DATESLE: the date edit field: a calendar button at its right end, today's
// date on the release of Space, the calendar on the release of F4, two-digit
// years read as 2000-2099, and the context menu "&Today" / "&Calendar...".
// A read-only field answers none of these.
#include "controls/rightsle.h"

namespace controls {

class DATESLE : public RIGHTSLE {
public:
    DATESLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    DATESLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
    long DISPATCH(const gui::Event& e) override;

private:
    void Setup();
};

}  // namespace controls
