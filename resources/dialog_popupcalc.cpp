// The popup calculator's dialog template "_PopUpCalc" and the calculator
// fields' context menu "CalcSLEContextMenu".
#include "gui/resource.h"

namespace {

using gui::ControlKind;
namespace IS = gui::ItemStyle;
namespace WS = gui::WindowStyle;

// Short name for the kind that the rows with ids 101 to 130 share. The display (100) and the
// memory text (131) are not push buttons, so they spell out their kinds.
constexpr ControlKind Key = ControlKind::PushButton;

// Ids run from 100 to 131 without a gap, but not in screen order: the digit keys go 7 8 9, 4 5 6,
// 1 2 3, 0. Positions are absolute, so moving one key means checking its neighbours. The last
// column ends at 113 + 20 = 133, level with the display (6 + 127) and SAVE/EXIT (80 + 53). Two
// keys fill a double cell: "0" ends at 6 + 47 = 53, where the second column ends (33 + 20), and
// "=" ends at 129 + 43 = 172, where the row of "0" ends (153 + 19). No button has the Default
// style.
const gui::Registration popupCalc(gui::DialogTemplate{
    "_PopUpCalc", "Calculator", 139, 201, WS::Caption | WS::SysMenu | WS::ModalFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::SingleLineEdit, .name = "DISPLAYZ", .x = 6, .y = 6, .width = 127,
         .height = 18, .style = IS::Right | IS::Upper | IS::Border},
        {.id = 101, .kind = Key, .name = "SAVEEXITBUTTON", .text = "SAVE/EXIT", .x = 80, .y = 177, .width = 53, .height = 18},
        {.id = 102, .kind = Key, .name = "QUITBUTTON", .text = "QUIT", .x = 6, .y = 177, .width = 54, .height = 18},
        {.id = 103, .kind = Key, .name = "B7", .text = "7", .x = 6, .y = 80, .width = 20, .height = 18},
        {.id = 104, .kind = Key, .name = "B8", .text = "8", .x = 33, .y = 80, .width = 20, .height = 18},
        {.id = 105, .kind = Key, .name = "B9", .text = "9", .x = 60, .y = 80, .width = 20, .height = 18},
        {.id = 106, .kind = Key, .name = "B4", .text = "4", .x = 6, .y = 104, .width = 20, .height = 19},
        {.id = 107, .kind = Key, .name = "B5", .text = "5", .x = 33, .y = 104, .width = 20, .height = 19},
        {.id = 108, .kind = Key, .name = "B6", .text = "6", .x = 59, .y = 104, .width = 20, .height = 19},
        {.id = 109, .kind = Key, .name = "B1", .text = "1", .x = 6, .y = 129, .width = 20, .height = 18},
        {.id = 110, .kind = Key, .name = "B2", .text = "2", .x = 33, .y = 129, .width = 20, .height = 18},
        {.id = 111, .kind = Key, .name = "B3", .text = "3", .x = 60, .y = 129, .width = 20, .height = 18},
        {.id = 112, .kind = Key, .name = "B0", .text = "0", .x = 6, .y = 153, .width = 47, .height = 19},
        {.id = 113, .kind = Key, .name = "BDOT", .text = ".", .x = 60, .y = 153, .width = 20, .height = 19},
        {.id = 114, .kind = Key, .name = "BPOWER", .text = "^", .x = 6, .y = 61, .width = 20, .height = 12},
        {.id = 115, .kind = Key, .name = "BPERCENT", .text = "%", .x = 33, .y = 61, .width = 20, .height = 12},
        {.id = 116, .kind = Key, .name = "BPLUSMINUS", .text = "+/-", .x = 60, .y = 61, .width = 20, .height = 12},
        {.id = 117, .kind = Key, .name = "BSQUAREROOT", .text = "Sq", .x = 86, .y = 61, .width = 20, .height = 12},
        {.id = 118, .kind = Key, .name = "BINVERT", .text = "1/x", .x = 113, .y = 61, .width = 20, .height = 12},
        {.id = 119, .kind = Key, .name = "BTIMES", .text = "x", .x = 86, .y = 80, .width = 20, .height = 18},
        {.id = 120, .kind = Key, .name = "BDIVIDE", .text = "/", .x = 86, .y = 104, .width = 20, .height = 19},
        {.id = 121, .kind = Key, .name = "BMINUS", .text = "-", .x = 86, .y = 129, .width = 20, .height = 18},
        {.id = 122, .kind = Key, .name = "BPLUS", .text = "+", .x = 86, .y = 153, .width = 20, .height = 19},
        {.id = 123, .kind = Key, .name = "BMEMRECALL", .text = "MR", .x = 6, .y = 43, .width = 20, .height = 12},
        {.id = 124, .kind = Key, .name = "BMEMPLUS", .text = "M+", .x = 33, .y = 43, .width = 20, .height = 12},
        {.id = 125, .kind = Key, .name = "BMEMMINUS", .text = "M-", .x = 60, .y = 43, .width = 20, .height = 12},
        {.id = 126, .kind = Key, .name = "BMEMTIMES", .text = "Mx", .x = 86, .y = 43, .width = 20, .height = 12},
        {.id = 127, .kind = Key, .name = "BMEMCLEAR", .text = "MC", .x = 113, .y = 43, .width = 20, .height = 12},
        {.id = 128, .kind = Key, .name = "BCLEARENTRY", .text = "CE", .x = 113, .y = 80, .width = 20, .height = 18},
        {.id = 129, .kind = Key, .name = "BCLEAR", .text = "C", .x = 113, .y = 104, .width = 20, .height = 19},
        {.id = 130, .kind = Key, .name = "BEQUALS", .text = "=", .x = 113, .y = 129, .width = 20, .height = 43},
        {.id = 131, .kind = ControlKind::FixedText, .name = "MEMTEXT", .text = "Memory Contents", .x = 40, .y = 28,
         .width = 94, .height = 11, .style = IS::Right | IS::NoWrap | IS::NoPrefix},
    }});

// The entry 22567 has items of its own, so the one command, 22568, lies a level below it; a search
// by id has to descend into the items. No other code in this file names the object: constructing
// it during static initialisation is its whole effect. If the file goes into a static library, a
// linker may leave it out because nothing refers to it.
const gui::Registration calcContextMenu(gui::MenuResource{
    "CalcSLEContextMenu",
    {
        {.id = 22567, .caption = "&File", .items = {{.id = 22568, .caption = "&Calculator"}}},
    }});

}  // namespace
