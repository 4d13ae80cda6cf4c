// Dialog templates of the Multi-Shield add and edit windows.
#include "vehicle/template_items.h"

namespace vehicle {
namespace {

using namespace items;
namespace IS = gui::ItemStyle;

// Both templates share these columns: a label runs from 10 to 54, which leaves 4 units before the
// entry at 58. Label() moves its text 2 down and is 10 high, so in the row at 22 label and entry
// both end at 34. Rows lie 18 apart, 6 more than an entry's height.
constexpr int kLabelX = 10, kLabelW = 44, kEditX = 58;

// The form kAddPrePay finds its controls by these names: its checks, writes and focus settings use
// the M names, and its accept and close methods are PBACCEPT and PBCANCEL, so a rename must be
// made in both places. MDLR_ID is hidden but must stay, as the form's initVars list it. MPOL_NO
// stands under the label VIN(8) yet is written to POL_NO. It shares row 58 with the prefix: the
// prefix ends at 101, the label fills 114 to 144 and the entry starts at 146.
const gui::Registration addPrePay(gui::DialogTemplate{
    "AddPRE_PAY", "", 279, 124, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_DLR_ID", "Dlr Id:", kLabelX, 4, kLabelW, IS::Hidden),
        Label(101, "SC_APP_DTE", "Date", kLabelX, 22, kLabelW),
        Label(102, "SC_NAME", "Name:", kLabelX, 40, kLabelW),
        Label(103, "SC_POL_NO", "VIN(8)", 114, 58, 30),
        Label(104, "SC_AMT_DUE", "Amt Due:", kLabelX, 76, kLabelW),
        Entry(105, "MAPP_DTE", kEditX, 22, 46, "PRE_PAY_APP_DTE", "Pre_Pay_APP_DTE", "App Dte:"),
        Entry(106, "MNAME", kEditX, 40, 125, "PRE_PAY_NAME", "Pre_Pay_NAME", "Name:", "@!"),
        Entry(107, "MPREFIX", kEditX, 58, 43, "PRE_PAY_PREFIX", "", "PreFix", "@!"),
        Entry(108, "MPOL_NO", 146, 58, 46, "PRE_PAY_POL_NO", "Pre_Pay_POL_NO", "Pol No:", "@!"),
        Entry(109, "MAMT_DUE", kEditX, 76, 46, "PRE_PAY_AMT_DUE", "Pre_Pay_AMT_DUE", "Amt Due:", "9999.99",
              IS::Right),
        Button(110, "PBACCEPT", "Accept", kEditX, 98),
        Button(111, "PBCANCEL", "Cancel", kEditX + 62, 98),
        Entry(112, "MDLR_ID", kEditX, 4, 30, "PRE_PAY_DLR_ID", "Pre_Pay_DLR_ID", "Dlr Id:", "", IS::Hidden),
        Label(113, "TBPREFIX", "PreFix", kLabelX, 58, kLabelW),
    }});

// The form view of the edit window; the window shows its grid instead.
const gui::Registration editPrePay(gui::DialogTemplate{
    "EditPre_Pay", "", 279, 138, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_APP_DTE", "App Dte:", kLabelX, 10, kLabelW),
        Label(101, "SC_NAME", "Name:", kLabelX, 28, kLabelW),
        Label(102, "SC_POL_NO", "Pol No:", kLabelX, 46, kLabelW),
        Label(103, "SC_AMT_DUE", "Amt Due:", kLabelX, 64, kLabelW),
        Entry(104, "APP_DTE", kEditX, 10, 46, "PRE_PAY_APP_DTE", "Pre_Pay_APP_DTE", "Date:"),
        Entry(105, "NAME", kEditX, 28, 125, "PRE_PAY_NAME", "Pre_Pay_NAME", "Name:"),
        Entry(106, "POL_NO", kEditX, 46, 46, "PRE_PAY_POL_NO", "Pre_Pay_POL_NO", "Pol No:"),
        Entry(107, "AMT_DUE", kEditX, 64, 46, "PRE_PAY_AMT_DUE", "Pre_Pay_AMT_DUE", "Amt Due:"),
    }});

}  // namespace
}  // namespace vehicle
