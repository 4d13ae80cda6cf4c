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

// The dealer forms: labels at the left, each entry field to the right of its label.
constexpr int kLabelX = 8, kLabelW = 46, kEditX = 58;

gui::TemplateItem Label(int id, const char* name, const char* text, int y) {
    return {.id = id, .kind = ControlKind::FixedText, .name = name, .text = text, .x = kLabelX, .y = y + 2,
            .width = kLabelW, .height = 12};
}

gui::TemplateItem Entry(int id, const char* name, int y, int width, const char* spec, const char* help,
                        const char* caption, const char* picture = "") {
    return {.id = id, .kind = ControlKind::SingleLineEdit, .name = name, .x = kEditX, .y = y, .width = width,
            .height = 13, .fieldSpec = spec, .picture = picture, .helpContext = help, .caption = caption};
}

gui::TemplateItem Button(int id, const char* name, const char* text, int x, int y) {
    return {.id = id, .kind = ControlKind::PushButton, .name = name, .text = text, .x = x, .y = y, .width = 54,
            .height = 14};
}

const gui::Registration newDealer(gui::DialogTemplate{
    "New_Dealer", "", 278, 154, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_NAME", "Name:", 10),
        Label(101, "SC_ADDRESS", "Address:", 28),
        Label(102, "SC_CSZ", "Csz:", 46),
        Label(103, "SC_PHONE", "Phone:", 64),
        Entry(104, "MNAME", 10, 180, "NAME_NAME", "Name_NAME", "Name:"),
        Entry(105, "MADDRESS", 28, 160, "NAME_ADDRESS", "Name_ADDRESS", "Address:"),
        Entry(106, "MCSZ", 46, 160, "NAME_CSZ", "Name_CSZ", "Csz:"),
        Entry(107, "MPHONE", 64, 70, "NAME_PHONE", "Name_PHONE", "Phone:"),
        Entry(108, "MCNA", 82, 60, "NAME_CNA", "Name_CNA", "Cna:"),
        Entry(109, "METCH_ID", 100, 60, "NAME_ETCH_ID", "", "Etch Id", "@!"),
        Button(110, "PBACCEPT", "Accept", 150, 130),
        Button(111, "PBCANCEL", "Cancel", 212, 130),
        Label(112, "SC_CNA", "CNA No", 82),
        Label(113, "FIXEDTEXT5", "Etch ID#", 100),
    }});

// The form of the dealer edit window; the window shows its grid instead.
const gui::Registration editDealer(gui::DialogTemplate{
    "Edit_Dealer", "", 538, 196, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_NAME", "Name:", 10),
        Label(101, "SC_ADDRESS", "Address:", 28),
        Label(102, "SC_CSZ", "Csz:", 46),
        Label(103, "SC_PHONE", "Phone:", 64),
        Entry(104, "NAME", 10, 180, "NAME_NAME", "Name_NAME", "Name:"),
        Entry(105, "ADDRESS", 28, 160, "NAME_ADDRESS", "Name_ADDRESS", "Address:"),
        Entry(106, "CSZ", 46, 160, "NAME_CSZ", "Name_CSZ", "Csz:"),
        Entry(107, "PHONE", 64, 70, "NAME_PHONE", "Name_PHONE", "Phone:"),
        Label(108, "SC_CNA", "Cna No", 82),
        Entry(109, "CNA", 82, 60, "NAME_CNA", "Name_CNA", "CNA No"),
        // In capitals as the add window takes it: the etch add window shows
        // and looks the account up so, and the index tells the cases apart.
        Entry(110, "ETCH_ID", 100, 60, "NAME_ETCH_ID", "", "Etch ID#", "@!"),
    }});

}  // namespace
}  // namespace dealers
