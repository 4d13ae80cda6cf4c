// Dialog template of the calendar dialog: one month calendar control, no
// buttons (the dialog builds the calendar itself over item 100); and the
// date field's context menu "PEDateSleContextMenu".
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

const gui::Registration dateContextMenu(gui::MenuResource{
    "PEDateSleContextMenu",
    {
        {.id = 22579,
         .caption = "&File",
         .items = {{.id = 22580, .caption = "&Today"}, {.id = 22581, .caption = "&Calendar..."}}},
    }});

}  // namespace
