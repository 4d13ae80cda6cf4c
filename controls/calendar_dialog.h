#pragma once
// The calendar dialog: a modal dialog holding one month calendar. An edit
// field opens it under itself with its date and first day of the week; the
// calendar closes it, with the chosen date in DSELECTED (Enter, a
// double-click on a day) or without (Escape, the close box).
#include "controls/calendar_widget.h"

#include "gui/dialogwindow.h"

namespace controls {

class _DLGPECALENDAR : public gui::DIALOGWINDOW, public CalendarOwner {
public:
    explicit _DLGPECALENDAR(gui::WINDOW* owner);
    PECALENDAR* CALENDAR = nullptr;

    gui::CONTROL* CreateControl(const gui::TemplateItem& item) override;
    void SelectDate(rt::Date) override {}
};

// `field`: the edit field that opens the calendar. The dialog stands under
// it, at its left edge when `alignLeft`, else at its right edge; the
// calendar starts on the field's date (today when it holds none) with
// `firstDay` (1 Sunday ... 7 Saturday) as the first day of the week.
class DLGPECALENDAR : public _DLGPECALENDAR {
public:
    DLGPECALENDAR(gui::WINDOW* owner, gui::CONTROL* field, bool alignLeft, int firstDay);
    using _DLGPECALENDAR::POSTINIT;

    rt::Date DSELECTED;  // empty unless the calendar handed a date over
    gui::CONTROL* ODATESLE = nullptr;

    void SelectDate(rt::Date d) override { DSELECTED = d; }

private:
    void POSTINIT(gui::CONTROL* field, bool alignLeft, int firstDay);
};

}  // namespace controls
