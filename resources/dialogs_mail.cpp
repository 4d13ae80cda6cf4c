// Dialog template of the mail dialog.
#include "gui/resource.h"

namespace {

using gui::ControlKind;
namespace WS = gui::WindowStyle;

// Sizable, where the other dialogs with a caption use ModalFrame. The edit field ends at 6 + 144 =
// 150, above both buttons, and Cancel ends at 228 + 53 = 281, level with the field's right edge.
const gui::Registration mailDlg(gui::DialogTemplate{
    "MailDlg", "Mail", 290, 177, WS::Caption | WS::SysMenu | WS::Sizable, "MS Sans Serif", 8,
    {
        {.id = 100, .kind = ControlKind::RichEdit, .name = "RICHEDIT1", .x = 8, .y = 6, .width = 273, .height = 144},
        {.id = 101, .kind = ControlKind::PushButton, .name = "PBCANCEL", .text = "Cancel", .x = 228, .y = 158,
         .width = 53, .height = 13},
        {.id = 102, .kind = ControlKind::PushButton, .name = "PBSEND", .text = "Send", .x = 8, .y = 159,
         .width = 53, .height = 13},
    }});

}  // namespace
