// The picture edit field's calendar: today's date or the calendar dialog
// under the field, and the keypad's + and - stepping the date by a day.
#include "controls/calendar_dialog.h"
#include "controls/rightsle.h"

#include "runtime/datefmt.h"

#include <QLineEdit>

namespace controls {

void RIGHTSLE::SHOWCALENDAR() {
    // With DOUBLEASTODAY a double-click in a field with a side button puts
    // today's date; the side button itself still opens the calendar.
    if (PB() && DOUBLEASTODAY() && !LSENDFROMBUTTON) {
        WriteText(rt::DToC(rt::Date::Today()));
        MODIFIED(true);
        return;
    }
    LSENDFROMBUTTON = false;
    // Every first day of the week the locale names gets its column.
    if (FIRSTDAYOFTHEWEEK == 99) FIRSTDAYOFTHEWEEK = LocaleFirstDayOfWeek();
    const std::string format = rt::GetDateFormat();
    rt::Date chosen;
    {
        DLGPECALENDAR dialog(Owner(), this, LALIGNCALENDARLEFT, static_cast<int>(FIRSTDAYOFTHEWEEK));
        SETORIGIN(dialog.Handle());
        dialog.Show();
        chosen = dialog.DSELECTED;
    }
    rt::SetDateFormat(format);
    if (!chosen.IsEmpty() && Edit()) {
        const std::string text = rt::DToC(chosen);
        WriteText(text);
        MODIFIED(!text.empty() && static_cast<unsigned char>(text[0]) > ' ');
    }
    if (QWidget* w = Handle()) w->activateWindow();
    SetFocus();
}

void RIGHTSLE::CALKEYDOWN(const gui::Event& e) {
    const int step = e.wParam == gui::VK_ADD ? 1 : e.wParam == gui::VK_SUBTRACT ? -1 : 0;
    const rt::Date d = rt::CToD(TextValue());
    if (step == 0 || d.IsEmpty()) return;
    WriteText(rt::DToC(d + step));
}

}  // namespace controls
