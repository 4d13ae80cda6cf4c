// Dialog templates of the start-up picture, the About box and the dealer
// selection.
#include "resources/texts.h"

#include "gui/resource.h"

namespace {

using gui::ControlKind;
namespace IS = gui::ItemStyle;
namespace WS = gui::WindowStyle;

const gui::Registration splash(gui::DialogTemplate{
    "SplashScreen", "Dialog Caption", 166, 128, WS::Popup | WS::Centered | WS::White, "MS Sans Serif", 8,
    {
        {.id = 100, .kind = ControlKind::Picture, .text = "SPLASH_BMP", .x = 34, .y = 23, .width = 107, .height = 83},
        {.id = 101, .kind = ControlKind::FixedText, .name = "SPLASHTEXT", .text = "Zarvo for Windows Application",
         .x = 0, .y = 0, .width = 158, .height = 11, .style = IS::Center | IS::Bold | IS::White, .fontSize = 10},
        {.id = 102, .kind = ControlKind::FixedText, .name = "FIXEDTEXT1", .text = resources::kMakerLine,
         .x = 41, .y = 115, .width = 96, .height = 13, .style = IS::Left | IS::White},
    }});

// Shows the same bitmap as the start-up picture, but in a 112 x 57 box instead of 107 x 83. The
// text item is 57 high against 11 for the single line there, which leaves room for several lines.
const gui::Registration helpAbout(gui::DialogTemplate{
    "HelpAbout", "Zarvo for Windows", 298, 88, WS::Caption | WS::SysMenu | WS::ModalFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::FixedText, .name = "ABOUTTEXT", .text = " Zarvo for Windows Application",
         .x = 129, .y = 5, .width = 163, .height = 57, .style = IS::Left | IS::NoWrap | IS::NoPrefix | IS::Sunken},
        {.id = 101, .kind = ControlKind::PushButton, .name = "PUSHBUTTON1", .text = "OK", .x = 240, .y = 67,
         .width = 54, .height = 14, .style = IS::Default},
        {.id = 102, .kind = ControlKind::Picture, .text = "SPLASH_BMP", .x = 10, .y = 6, .width = 112, .height = 57},
    }});

// Search is the default button, so Enter searches instead of accepting. The name field is
// read-only: the user can't type a dealer into it. On screen the buttons stand as Search, Accept,
// Cancel at x = 12, 73 and 134, a step of 54 + 7, the reverse of their id order.
const gui::Registration dealerSelection(gui::DialogTemplate{
    "DealerSelection", "Select Dealer for this session", 200, 61, WS::Caption | WS::SysMenu | WS::ModalFrame,
    "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::FixedText, .name = "FTDEALER", .text = "Dealer:", .x = 6, .y = 36,
         .width = 30, .height = 12, .style = IS::Right},
        {.id = 101, .kind = ControlKind::PushButton, .name = "PBCANCEL", .text = "Cancel", .x = 134, .y = 8,
         .width = 54, .height = 14, .description = "Cancel this Operation"},
        {.id = 102, .kind = ControlKind::PushButton, .name = "PBACCEPT", .text = "Accept", .x = 73, .y = 8,
         .width = 54, .height = 14, .description = "Accept This Dealer"},
        {.id = 103, .kind = ControlKind::PushButton, .name = "PBSEARCH", .text = "Search", .x = 12, .y = 8,
         .width = 54, .height = 14, .style = IS::Default, .description = "Search for Dealr"},
        {.id = 104, .kind = ControlKind::SingleLineEdit, .name = "MNAME", .x = 40, .y = 34, .width = 148,
         .height = 13, .style = IS::ReadOnly | IS::Upper, .fieldSpec = "NAME_NAME", .description = "Dealer Name"},
    }});

}  // namespace
