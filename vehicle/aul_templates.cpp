// Dialog templates of the AUL add and edit windows.
#include "vehicle/template_items.h"

namespace vehicle {
namespace {

using namespace items;
namespace IS = gui::ItemStyle;

// Shared by both templates, so a change moves the add and the edit form alike. Labels run from 10
// to 54, which leaves a gap of 4 before the fields at 58. Rows are 18 apart in both: 4, 22, 40,
// 58, 76 in the add form and 10, 28, 46, 64, 82 in the edit form.
constexpr int kLabelX = 10, kLabelW = 44, kEditX = 58;

// The names tie this template to the add form in aul.cpp: that form asks for "AddDENT", its checks
// and writes read MAPP_DTE, MNAME, MPOL_NO and MAMT_DUE, and its accept and close methods carry
// the names of the two buttons. Renaming an item here means renaming it there. The dealer number's
// label and field are both hidden, so the top row looks empty.
const gui::Registration addDent(gui::DialogTemplate{
    "AddDENT", "", 278, 128, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_DLR_ID", "Dlr Id:", kLabelX, 4, kLabelW, IS::Hidden),
        Label(101, "SC_APP_DTE", "Date:", kLabelX, 22, kLabelW),
        Label(102, "SC_NAME", "Name:", kLabelX, 40, kLabelW),
        Label(103, "SC_AMT_DUE", "Amt Due:", kLabelX, 76, kLabelW),
        Entry(104, "MAPP_DTE", kEditX, 22, 56, "DENT_APP_DTE", "Dent_App_DTE", "App Dte:"),
        Entry(105, "MNAME", kEditX, 40, 130, "DENT_NAME", "Dent_NAME", "Name:", "@!"),
        Entry(106, "MPOL_NO", kEditX, 58, 70, "", "", ""),
        Entry(107, "MAMT_DUE", kEditX, 76, 50, "DENT_AMT_DUE", "Dent_AMT_DUE", "Amt Due:", "99999.99", IS::Right),
        Button(108, "PBACCEPT", "Accept", kEditX, 100),
        Button(109, "PBCANCEL", "Cancel", kEditX + 62, 100),
        Entry(110, "DLR_ID", kEditX, 4, 30, "DENT_DLR_ID", "Dent_DLR_ID", "Dlr Id:", "", IS::Hidden),
        Label(111, "FIXEDTEXT4", "Policy No", kLabelX, 58, kLabelW),
    }});

// The form view of the edit window; the window shows its grid instead.
const gui::Registration editDent(gui::DialogTemplate{
    "EditDent", "", 278, 196, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_DLR_ID", "Dlr Id:", kLabelX, 10, kLabelW),
        Label(101, "SC_APP_DTE", "App Dte:", kLabelX, 28, kLabelW),
        Label(102, "SC_NAME", "Name:", kLabelX, 46, kLabelW),
        Label(103, "SC_POL_NO", "Pol No:", kLabelX, 64, kLabelW),
        Label(104, "SC_AMT_DUE", "Amt Due:", kLabelX, 82, kLabelW),
        Entry(105, "DLR_ID", kEditX, 10, 30, "DENT_DLR_ID", "Dent_DLR_ID", "Dlr Id:"),
        Entry(106, "APP_DTE", kEditX, 28, 56, "DENT_APP_DTE", "Dent_App_DTE", "Date"),
        Entry(107, "NAME", kEditX, 46, 130, "DENT_NAME", "Dent_NAME", "Name:"),
        Entry(108, "POL_NO", kEditX, 64, 60, "DENT_POL_NO", "Dent_POL_NO", "Pol No:"),
        Entry(109, "AMT_DUE", kEditX, 82, 50, "DENT_AMT_DUE", "Dent_AMT_DUE", "Cost"),
    }});

}  // namespace
}  // namespace vehicle
