// Dialog templates of the Pro Certified add and edit windows.
#include "vehicle/template_items.h"

namespace vehicle {
namespace {

using namespace items;
namespace IS = gui::ItemStyle;

// Both templates use these columns, but only the add window puts a second pair on a row: the
// policy number ends at 108, the service label fills 116 to 178 and the service number starts at
// 182.
constexpr int kLabelX = 10, kLabelW = 44, kEditX = 58;

// SC_SVC_NO is spelled out in full because Label() fixes the height at 10 and this text is given
// 18. It runs from 56 to 74, around the entry at 58 to 70, which is why the amount row is at 80
// and not at 76, the next step of 18. MSVC_NO is cleared and written through kAddAutosave's lists
// but has no check there, so that form does not demand a service number. The names of the template
// and its controls must stay as the form spells them; note that this template is "AddAutosave"
// while the edit one is "EditAutoSave".
const gui::Registration addAutosave(gui::DialogTemplate{
    "AddAutosave", "", 279, 128, 0, "MS Sans Serif", 8,
    {
        Entry(100, "MAPP_DTE", kEditX, 22, 50, "AUTOSAVE_APP_DTE", "Autosave_APP_DTE", "App Dte:"),
        Label(101, "SC_DLR_ID", "Dlr Id:", kLabelX, 4, kLabelW, IS::Hidden),
        {.id = 102, .kind = gui::ControlKind::FixedText, .name = "SC_SVC_NO", .text = "Service Cnt No. if Purchased",
         .x = 116, .y = 56, .width = 62, .height = 18},
        Entry(103, "MNAME", kEditX, 40, 125, "AUTOSAVE_NAME", "Autosave_NAME", "Name:"),
        Entry(104, "MPOL_NO", kEditX, 58, 50, "AUTOSAVE_POL_NO", "Autosave_POL_NO", "Pol No:", "", IS::Right),
        Entry(105, "MSVC_NO", 182, 58, 50, "AUTOSAVE_SVC_NO", "Autosave_SVC_NO", "Svc No:", "", IS::Right),
        Entry(106, "MAMT_DUE", kEditX, 80, 50, "AUTOSAVE_AMT_DUE", "Autosave_AMT_DUE", "Amt Due:", "", IS::Right),
        Button(107, "PBACCEPT", "Accept", kEditX, 104),
        Button(108, "PBDONE", "Done", kEditX + 62, 104),
        Entry(109, "DLR_ID", kEditX, 4, 30, "AUTOSAVE_DLR_ID", "Autosave_DLR_ID", "Dlr Id:", "", IS::Hidden),
        Label(110, "SC_APP_DTE", "Date:", kLabelX, 22, kLabelW),
        Label(111, "SC_NAME", "Name:", kLabelX, 40, kLabelW),
        Label(112, "SC_POL_NO", "Pol No:", kLabelX, 58, kLabelW),
        Label(113, "SC_AMT_DUE", "Amt Due:", kLabelX, 80, kLabelW),
    }});

// The form view of the edit window; the window shows its grid instead.
const gui::Registration editAutosave(gui::DialogTemplate{
    "EditAutoSave", "", 372, 195, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_DLR_ID", "Dlr Id:", kLabelX, 10, kLabelW),
        Label(101, "SC_APP_DTE", "App Dte:", kLabelX, 28, kLabelW),
        Label(102, "SC_NAME", "Name:", kLabelX, 46, kLabelW),
        Label(103, "SC_POL_NO", "Pol No:", kLabelX, 64, kLabelW),
        Label(104, "SC_AMT_DUE", "Amt Due:", kLabelX, 82, kLabelW),
        Label(105, "SC_SVC_NO", "Svc No:", kLabelX, 100, kLabelW),
        Entry(106, "DLR_ID", kEditX, 10, 30, "AUTOSAVE_DLR_ID", "Autosave_DLR_ID", "Dlr Id:"),
        Entry(107, "APP_DTE", kEditX, 28, 50, "AUTOSAVE_APP_DTE", "Autosave_APP_DTE", "Date"),
        Entry(108, "NAME", kEditX, 46, 125, "AUTOSAVE_NAME", "Autosave_NAME", "Name:"),
        Entry(109, "POL_NO", kEditX, 64, 50, "AUTOSAVE_POL_NO", "Autosave_POL_NO", "Pol No:"),
        Entry(110, "AMT_DUE", kEditX, 82, 50, "AUTOSAVE_AMT_DUE", "Autosave_AMT_DUE", "Edit Pro Certified or AutoSave"),
        Entry(111, "SVC_NO", kEditX, 100, 50, "AUTOSAVE_SVC_NO", "Autosave_SVC_NO", "Svc No:"),
    }});

}  // namespace
}  // namespace vehicle
