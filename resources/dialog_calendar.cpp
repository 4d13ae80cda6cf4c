// Dialog template of the calendar dialog: one month calendar control, no
// buttons. The dialog builds the calendar itself over item 100.
#include "gui/resource.h"

namespace {

namespace IS = gui::ItemStyle;
namespace WS = gui::WindowStyle;

const gui::Registration calendar(gui::DialogTemplate{
    "_dlgPECalendar", "Calendar", 153, 88, WS::Caption | WS::SysMenu | WS::ModalFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = gui::ControlKind::FixedText, .name = "CALENDAR", .x = 1, .y = 0, .width = 150,
         .height = 87, .style = IS::Border},
    }});

}  // namespace
