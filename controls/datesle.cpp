#include "controls/datesle.h"

#include "controls/calendar_widget.h"

#include "gui/resource.h"
#include "gui/window.h"

#include "rdd/fieldspec.h"
#include "runtime/datefmt.h"
#include "runtime/settings.h"

namespace controls {

DATESLE::DATESLE(gui::WINDOW* owner, const gui::TemplateItem& item) : RIGHTSLE(owner, item) { Setup(); }

DATESLE::DATESLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size) : RIGHTSLE(owner, id, at, size) {
    Setup();
}

void DATESLE::Setup() {
    // The button spans the field's rightmost 26 pixels and overlaps the
    // narrowed field by one.
    MakeSideButton("IBM_CALUP", "IBM_CALDN", 26, 26, 25);
    rt::SetEpoch(2000);
    FieldSpec(std::make_shared<rdd::FIELDSPEC>(rdd::HYPERLABEL("DATEFS"), 'D', 8, 0));
    CONTEXTMENU("PEDateSleContextMenu", {{22579, {"FILE", "&File", "", "File"}},
                                         {kCmdToday, {"FILE_TODAY", "&Today", "Today's Date"}},
                                         {kCmdCalendar, {"FILE_CALENDAR", "&Calendar...", "Open the calendar"}}});
    SINGLELINEEDIT::Value(rt::Value(rt::Date()));
    FIRSTDAYOFTHEWEEK = static_cast<unsigned>(LocaleFirstDayOfWeek());
    SHOWPB();
}

long DATESLE::DISPATCH(const gui::Event& e) {
    // The release of the key acts. The press's Space is taken here: typed
    // into a field that shows a date it would be refused.
    if (e.message == gui::WM_CHAR && e.wParam == 0x20 && !IsReadOnly()) return 1;
    if (e.message == gui::WM_KEYUP && (e.wParam == 0x20 || e.wParam == gui::VK_F4)) {
        if (IsReadOnly()) return 1;
        if (e.wParam == 0x20) {
            WriteText(rt::DToC(rt::Date::Today()));
            MODIFIED(true);
        } else {
            SHOWCALENDAR();
        }
        return 1;
    }
    return RIGHTSLE::DISPATCH(e);
}

}  // namespace controls
