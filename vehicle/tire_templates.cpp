// Dialog templates of the tire and wheel add and edit windows.
#include "vehicle/template_items.h"

namespace vehicle {
namespace {

using namespace items;
namespace IS = gui::ItemStyle;

// The entry column starts 4 units after the labels end at 54. Rows are 18 apart in both templates,
// so a further field takes the next multiple of 18 and pushes the add window's buttons down from
// 120.
constexpr int kLabelX = 10, kLabelW = 44, kEditX = 58;

// kAddTire refers to these controls by name in its checks, writes and focus settings, and to the
// buttons as its accept and close methods, so names change in both places or not at all. Position
// comes from the coordinates and not from the list: SC_TERM is the last item but sits at 76,
// beside MTERM. Term and amount have no picture, so FitNumbersToFields, where applied, goes by the
// field alone: an N 8.2 amount could reach 99999.99, against 9999.99 under the Multi-Shield
// picture.
const gui::Registration addTire(gui::DialogTemplate{
    "AddTire", "", 268, 146, 0, "MS Sans Serif", 8,
    {
        Label(100, "SC_APP_DTE", "App Dte:", kLabelX, 22, kLabelW),
        Label(101, "SC_NAME", "Name:", kLabelX, 40, kLabelW),
        Label(102, "SC_POL_NO", "Pol No:", kLabelX, 58, kLabelW),
        Label(103, "SC_AMT_DUE", "Amt Due:", kLabelX, 94, kLabelW),
        Entry(104, "MAPP_DTE", kEditX, 22, 56, "TIRE_APP_DTE", "Tire_APP_DTE", "App Dte:", "@!"),
        Entry(105, "MNAME", kEditX, 40, 130, "TIRE_NAME", "Tire_NAME", "Name:", "@!"),
        Entry(106, "MPOL_NO", kEditX, 58, 50, "TIRE_POL_NO", "Tire_POL_NO", "Pol No:", "", IS::Right),
        Entry(107, "MTERM", kEditX, 76, 22, "TIRE_TERM", "TIRE_TERM", "Term:", "", IS::Right),
        Entry(108, "MAMT_DUE", kEditX, 94, 50, "TIRE_AMT_DUE", "Tire_AMT_DUE", "Amt Due:", "", IS::Right),
        Button(109, "PBACCEPT", "Accept", kEditX, 120),
        Button(110, "PBCANCEL", "Cancel", kEditX + 62, 120),
        Entry(111, "DLR_ID", kEditX, 4, 30, "TIRE_DLR_ID", "Tire_DLR_ID", "Dlr Id:", "", IS::Hidden),
        Label(112, "SC_TERM", "Term:", kLabelX, 76, kLabelW),
    }});

// The form view of the edit window; the window shows its grid instead.
const gui::Registration editTire(gui::DialogTemplate{
    "EditTire", "", 324, 196, 0, "MS Sans Serif", 8,
    {
        Label(100, "SC_APP_DTE", "Date:", kLabelX, 10, kLabelW),
        Label(101, "SC_NAME", "Name:", kLabelX, 28, kLabelW),
        Label(102, "SC_POL_NO", "Pol No:", kLabelX, 46, kLabelW),
        Label(103, "SC_AMT_DUE", "Amt Due:", kLabelX, 64, kLabelW),
        Entry(104, "APP_DTE", kEditX, 10, 56, "TIRE_APP_DTE", "Tire_APP_DTE", "Date"),
        Entry(105, "NAME", kEditX, 28, 130, "TIRE_NAME", "Tire_NAME", "Name:", "@!"),
        Entry(106, "POL_NO", kEditX, 46, 50, "TIRE_POL_NO", "Tire_POL_NO", "Pol No:"),
        Entry(107, "AMT_DUE", kEditX, 64, 50, "TIRE_AMT_DUE", "Tire_AMT_DUE", "Amt Due:", "99999.99"),
        Label(108, "SC_TERM", "Term:", kLabelX, 82, kLabelW),
        Entry(109, "TERM", kEditX, 82, 22, "TIRE_TERM", "TIRE_TERM", "Term:"),
    }});

}  // namespace
}  // namespace vehicle
