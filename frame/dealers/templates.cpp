// Dialog templates of the dealer search list and the dealer add and edit
// windows.
#include "gui/resource.h"

namespace dealers {
namespace {

using gui::ControlKind;
namespace WS = gui::WindowStyle;

const gui::Registration searchWindow(gui::DialogTemplate{
    "SearchWindow", "Search Window", 318, 241, WS::Popup | WS::ModalFrame | WS::Centered, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::ListView, .name = "DATALISTVIEW1", .x = 2, .y = 0, .width = 315,
         .height = 240},
    }});

// A label and its entry field on one line.
constexpr int kLabelX = 8, kLabelW = 46, kEditX = 58;

const gui::Registration newDealer(gui::DialogTemplate{
    "New_Dealer", "", 278, 154, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::FixedText, .name = "SC_NAME", .text = "Name:", .x = kLabelX, .y = 12,
         .width = kLabelW, .height = 12},
        {.id = 101, .kind = ControlKind::FixedText, .name = "SC_ADDRESS", .text = "Address:", .x = kLabelX, .y = 30,
         .width = kLabelW, .height = 12},
        {.id = 102, .kind = ControlKind::FixedText, .name = "SC_CSZ", .text = "Csz:", .x = kLabelX, .y = 48,
         .width = kLabelW, .height = 12},
        {.id = 103, .kind = ControlKind::FixedText, .name = "SC_PHONE", .text = "Phone:", .x = kLabelX, .y = 66,
         .width = kLabelW, .height = 12},
        {.id = 104, .kind = ControlKind::SingleLineEdit, .name = "MNAME", .x = kEditX, .y = 10, .width = 180,
         .height = 13, .fieldSpec = "NAME_NAME", .helpContext = "Name_NAME", .caption = "Name:"},
        {.id = 105, .kind = ControlKind::SingleLineEdit, .name = "MADDRESS", .x = kEditX, .y = 28, .width = 160,
         .height = 13, .fieldSpec = "NAME_ADDRESS", .helpContext = "Name_ADDRESS", .caption = "Address:"},
        {.id = 106, .kind = ControlKind::SingleLineEdit, .name = "MCSZ", .x = kEditX, .y = 46, .width = 160,
         .height = 13, .fieldSpec = "NAME_CSZ", .helpContext = "Name_CSZ", .caption = "Csz:"},
        {.id = 107, .kind = ControlKind::SingleLineEdit, .name = "MPHONE", .x = kEditX, .y = 64, .width = 70,
         .height = 13, .fieldSpec = "NAME_PHONE", .helpContext = "Name_PHONE", .caption = "Phone:"},
        {.id = 108, .kind = ControlKind::SingleLineEdit, .name = "MCNA", .x = kEditX, .y = 82, .width = 60,
         .height = 13, .fieldSpec = "NAME_CNA", .helpContext = "Name_CNA", .caption = "Cna:"},
        {.id = 109, .kind = ControlKind::SingleLineEdit, .name = "METCH_ID", .x = kEditX, .y = 100, .width = 60,
         .height = 13, .fieldSpec = "NAME_ETCH_ID", .picture = "@!", .caption = "Etch Id"},
        {.id = 110, .kind = ControlKind::PushButton, .name = "PBACCEPT", .text = "Accept", .x = 150, .y = 130,
         .width = 54, .height = 14},
        {.id = 111, .kind = ControlKind::PushButton, .name = "PBCANCEL", .text = "Cancel", .x = 212, .y = 130,
         .width = 54, .height = 14},
        {.id = 112, .kind = ControlKind::FixedText, .name = "SC_CNA", .text = "CNA No", .x = kLabelX, .y = 84,
         .width = kLabelW, .height = 12},
        {.id = 113, .kind = ControlKind::FixedText, .name = "FIXEDTEXT5", .text = "Etch ID#", .x = kLabelX, .y = 102,
         .width = kLabelW, .height = 12},
    }});

// The form of the dealer edit window; the window shows its grid instead.
const gui::Registration editDealer(gui::DialogTemplate{
    "Edit_Dealer", "", 538, 196, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::FixedText, .name = "SC_NAME", .text = "Name:", .x = kLabelX, .y = 12,
         .width = kLabelW, .height = 12},
        {.id = 101, .kind = ControlKind::FixedText, .name = "SC_ADDRESS", .text = "Address:", .x = kLabelX, .y = 30,
         .width = kLabelW, .height = 12},
        {.id = 102, .kind = ControlKind::FixedText, .name = "SC_CSZ", .text = "Csz:", .x = kLabelX, .y = 48,
         .width = kLabelW, .height = 12},
        {.id = 103, .kind = ControlKind::FixedText, .name = "SC_PHONE", .text = "Phone:", .x = kLabelX, .y = 66,
         .width = kLabelW, .height = 12},
        {.id = 104, .kind = ControlKind::SingleLineEdit, .name = "NAME", .x = kEditX, .y = 10, .width = 180,
         .height = 13, .fieldSpec = "NAME_NAME", .helpContext = "Name_NAME", .caption = "Name:"},
        {.id = 105, .kind = ControlKind::SingleLineEdit, .name = "ADDRESS", .x = kEditX, .y = 28, .width = 160,
         .height = 13, .fieldSpec = "NAME_ADDRESS", .helpContext = "Name_ADDRESS", .caption = "Address:"},
        {.id = 106, .kind = ControlKind::SingleLineEdit, .name = "CSZ", .x = kEditX, .y = 46, .width = 160,
         .height = 13, .fieldSpec = "NAME_CSZ", .helpContext = "Name_CSZ", .caption = "Csz:"},
        {.id = 107, .kind = ControlKind::SingleLineEdit, .name = "PHONE", .x = kEditX, .y = 64, .width = 70,
         .height = 13, .fieldSpec = "NAME_PHONE", .helpContext = "Name_PHONE", .caption = "Phone:"},
        {.id = 108, .kind = ControlKind::FixedText, .name = "SC_CNA", .text = "Cna No", .x = kLabelX, .y = 84,
         .width = kLabelW, .height = 12},
        {.id = 109, .kind = ControlKind::SingleLineEdit, .name = "CNA", .x = kEditX, .y = 82, .width = 60,
         .height = 13, .fieldSpec = "NAME_CNA", .helpContext = "Name_CNA", .caption = "CNA No"},
        {.id = 110, .kind = ControlKind::SingleLineEdit, .name = "ETCH_ID", .x = kEditX, .y = 100, .width = 60,
         .height = 13, .fieldSpec = "NAME_ETCH_ID", .caption = "Etch ID#"},
    }});

}  // namespace
}  // namespace dealers
