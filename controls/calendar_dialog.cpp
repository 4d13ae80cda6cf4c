/*
 * Builds the calendar dialog and ties it to the field that opens it. The base constructor creates
 * the controls and sets the captions; after it, POSTINIT reads the field's date, places the dialog
 * and sets up the calendar.
 */
#include "controls/calendar_dialog.h"

#include "gui/resource.h"

#include "runtime/datefmt.h"

namespace controls {

_DLGPECALENDAR::_DLGPECALENDAR(gui::WINDOW* owner) : DIALOGWINDOW(owner, true) {
    PREINIT();
    // Must come before CALENDAR is used: the pointer is set by CreateControl, when the template's
    // item 100 is made.
    Create("_dlgPECalendar");
    CALENDAR->HyperLabel(gui::HYPERLABEL("CALENDAR", "", "", ""));
    Caption("Calendar");
    HyperLabel(gui::HYPERLABEL("_DLGPECALENDAR", "Calendar", "", ""));
}

gui::CONTROL* _DLGPECALENDAR::CreateControl(const gui::TemplateItem& item) {
    if (item.id != 100) return DIALOGWINDOW::CreateControl(item);
    CALENDAR = new PECALENDAR(this, item);
    return CALENDAR;
}

DLGPECALENDAR::DLGPECALENDAR(gui::WINDOW* owner, gui::CONTROL* field, bool alignLeft, int firstDay)
    : _DLGPECALENDAR(owner) {
    POSTINIT(field, alignLeft, firstDay);
}

void DLGPECALENDAR::POSTINIT(gui::CONTROL* field, bool alignLeft, int firstDay) {
    ODATESLE = field;
    const rt::Date d = rt::CToD(field->TextValue());
    // Directly under the field: at its bottom-left corner, or bottom-right.
    if (QWidget* w = field->Handle()) {
        // For a field 120 wide and 24 high this is (0, 24) or (120, 24) in the field's
        // coordinates; the dialog's top left corner goes there.
        const QPoint corner(alignLeft ? 0 : w->width(), w->height());
        Handle()->move(w->mapToGlobal(corner));
    }
    CALENDAR->CURRENTDATE(d.IsEmpty() ? rt::Date::Today() : d);
    CALENDAR->FIRSTDAYOFTHEWEEK(firstDay);
}

}  // namespace controls
