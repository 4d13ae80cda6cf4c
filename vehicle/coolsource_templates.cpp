// Dialog templates of the Cool Source add and edit windows.
#include "vehicle/template_items.h"

namespace vehicle {
namespace {

using namespace items;
namespace IS = gui::ItemStyle;

// Both templates use these three for their left column. A label runs from 10 to 40 and its entry
// starts at 42, so a gap of 2 stays between them. Widening the labels means moving kEditX as well,
// and in the add window the name entry, 110 wide, then ends closer to the group box: now at 152,
// with the box starting at 160.
constexpr int kLabelX = 10, kLabelW = 30, kEditX = 42;
// The surcharges stand in a group box at the right.
constexpr int kGroupX = 160, kSurLabelX = kGroupX + 8, kSurLabelW = 42, kSurEditX = kGroupX + 54;

// The add form in coolsource.cpp finds this template by the name "AddCOOLSOURCE", and its checks,
// writes, focus and button methods refer to the controls by the names given here, so a rename has
// to be made in both files. The surcharge rows share the heights 26, 46 and 66 with date, name and
// cost. Their entries run from 214 to 262, inside the group box, which ends at 272. The Turbo
// label stands near the end of the list under id 115, yet its y of 46 puts it beside MTURBO.
// DLR_ID is hidden, and the form's writes don't name it.
const gui::Registration addCoolSource(gui::DialogTemplate{
    "AddCOOLSOURCE", "", 279, 196, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_APP_DTE", "Date", kLabelX, 26, kLabelW),
        Label(101, "SC_NAME", "Name:", kLabelX, 46, kLabelW),
        Label(102, "SC_AMT_DUE", "Cost", kLabelX, 66, kLabelW),
        Label(104, "SC_LUX", "Luxury", kSurLabelX, 66, kSurLabelW),
        Label(105, "SC_FWD", "4x4/AWD", kSurLabelX, 26, kSurLabelW),
        Entry(106, "MAPP_DTE", kEditX, 26, 56, "COOLSOURCE_APP_DTE", "COOLSOURCE_APP_DTE", "App Dte:"),
        Entry(107, "MNAME", kEditX, 46, 110, "COOLSOURCE_NAME", "COOLSOURCE_NAME", "Name:"),
        Entry(108, "MAMT_DUE", kEditX, 66, 50, "COOLSOURCE_AMT_DUE", "COOLSOURCE_AMT_DUE", "Amt Due:", "", IS::Right),
        Entry(109, "MFWD", kSurEditX, 26, 48, "COOLSOURCE_FWD", "COOLSOURCE_FWD", "Fwd:", "", IS::Right),
        Entry(110, "MTURBO", kSurEditX, 46, 48, "COOLSOURCE_TURBO", "COOLSOURCE_TURBO", "Turbo:", "", IS::Right),
        Entry(111, "MLUX", kSurEditX, 66, 48, "COOLSOURCE_LUX", "COOLSOURCE_LUX", "Lux:", "", IS::Right),
        Button(112, "PBACCEPT", "Accept", 150, 170),
        Button(113, "PBDONE", "Done", 212, 170),
        Group(114, "GROUPBOX1", "Surcharges", kGroupX, 10, 112, 78),
        Label(115, "FIXEDTEXT6", "Turbo/SPG", kSurLabelX, 46, kSurLabelW),
        Entry(116, "DLR_ID", 240, 0, 30, "COOLSOURCE_DLR_ID", "COOLSOURCE_DLR_ID", "Dlr Id:", "", IS::Hidden),
    }});

// The form view of the edit window; the window shows its grid instead.
const gui::Registration editCoolSource(gui::DialogTemplate{
    "EditCOOLSOURCE", "", 279, 195, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_DLR_ID", "Dlr Id:", kLabelX, 10, kLabelW),
        Label(101, "SC_APP_DTE", "App Dte:", kLabelX, 28, kLabelW),
        Label(102, "SC_NAME", "Name:", kLabelX, 46, kLabelW),
        Label(103, "SC_FWD", "Fwd:", kLabelX, 64, kLabelW),
        Label(104, "SC_TURBO", "Turbo:", kLabelX, 82, kLabelW),
        Label(105, "SC_LUX", "Lux:", kLabelX, 100, kLabelW),
        Label(106, "SC_AMT_DUE", "Amt Due:", kLabelX, 118, kLabelW),
        Entry(107, "DLR_ID", kEditX, 10, 30, "COOLSOURCE_DLR_ID", "COOLSOURCE_DLR_ID", "Dlr Id:"),
        Entry(108, "APP_DTE", kEditX, 28, 56, "COOLSOURCE_APP_DTE", "COOLSOURCE_APP_DTE", "Date"),
        Entry(109, "NAME", kEditX, 46, 110, "COOLSOURCE_NAME", "COOLSOURCE_NAME", "Name:"),
        Entry(110, "FWD", kEditX, 64, 48, "COOLSOURCE_FWD", "COOLSOURCE_FWD", "4x4/AWD"),
        Entry(111, "TURBO", kEditX, 82, 48, "COOLSOURCE_TURBO", "COOLSOURCE_TURBO", "Turbo:"),
        Entry(112, "LUX", kEditX, 100, 48, "COOLSOURCE_LUX", "COOLSOURCE_LUX", "Luxary"),
        Entry(113, "AMT_DUE", kEditX, 118, 48, "COOLSOURCE_AMT_DUE", "COOLSOURCE_AMT_DUE", "Cost"),
    }});

}  // namespace
}  // namespace vehicle
