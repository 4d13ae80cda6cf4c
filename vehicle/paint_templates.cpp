// Dialog templates of the Xzilon paint add and edit dialogs.
#include "vehicle/template_items.h"

namespace vehicle {
namespace {

using namespace items;
namespace IS = gui::ItemStyle;
namespace WS = gui::WindowStyle;

// Dialogs of their own: a title bar with the caption and a close box.
constexpr unsigned kDialogStyle = WS::Caption | WS::SysMenu;

// Labels end at 54, 4 units before the entry column at 58. The add dialog's rows lie 16 apart, so
// entries 12 high have 4 units between them. The term shares the row at 64 with the VIN: the VIN
// entry ends at 98, the term's label fills 112 to 136 and its entry starts at 138.
constexpr int kLabelX = 10, kLabelW = 44, kEditX = 58;
// The three amounts side by side, each under its label.
constexpr int kAmountLabelY = 82, kAmountY = 94, kAmountW = 56, kAmountStep = 70;

// The names must match those in kAddPaint, whose checks, writes and focus settings refer to the M
// entries and whose accept and close methods are ACEPTPB and DONEPB. The amount labels pass
// kAmountLabelY - 2 because Label() adds 2: they then fill 82 to 92, just above the entries at 94.
// A step of 70 with a width of 56 leaves gaps of 14, so the amounts start at 58, 128 and 198 and
// the last ends at 254, inside the width of 284. The picture "99" holds the term to two digits
// where FitNumbersToFields is applied, even if the field is wider.
const gui::Registration addPaint(gui::DialogTemplate{
    "AddPaint", "", 284, 141, kDialogStyle, "MS Shell Dlg", 8,
    {
        Label(100, "SC_APP_DTE", "App Dte:", kLabelX, 16, kLabelW),
        Label(101, "SC_NAME", "Name:", kLabelX, 32, kLabelW),
        Label(102, "SC_POL_NO", "Pol No:", kLabelX, 48, kLabelW),
        Label(103, "SC_VIN", "Vin:", kLabelX, 64, kLabelW),
        Label(104, "SC_COST", "Xzilon Cost:", kEditX, kAmountLabelY - 2, kAmountW),
        Entry(105, "DLR_ID", kLabelX, 0, 30, "PAINT_DLR_ID", "Paint_DLR_ID", "Dlr Id:", "", IS::Hidden),
        Entry(106, "MAPP_DTE", kEditX, 16, 56, "PAINT_APP_DTE", "Paint_APP_DTE", "App Dte:"),
        Entry(107, "MNAME", kEditX, 32, 130, "PAINT_NAME", "Paint_NAME", "Name:"),
        Entry(108, "MPOL_NO", kEditX, 48, 60, "PAINT_POL_NO", "Paint_POL_NO", "Pol No:", "", IS::Right),
        Entry(109, "MVIN", kEditX, 64, 40, "PAINT_VIN", "Paint_VIN", "Vin:", "@!"),
        Entry(110, "MTERM", 138, 64, 18, "PAINT_TERM", "", "", "99", IS::Right),
        Entry(111, "MCOST", kEditX, kAmountY, kAmountW, "PAINT_COST", "Paint_COST", "Cost:", "", IS::Right),
        Entry(112, "MPRT_COST", kEditX + kAmountStep, kAmountY, kAmountW, "PAINT_PRT_COST", "", "PRT_COST", "",
              IS::Right),
        Entry(113, "MSUR_CHG", kEditX + 2 * kAmountStep, kAmountY, kAmountW, "PAINT_SUR_CHG", "", "SUR_CHG", "",
              IS::Right),
        Button(114, "ACEPTPB", "Accept", 158, 118),
        Button(115, "DONEPB", "Done", 220, 118),
        Label(116, "PRT", "Xzilon Plus", kEditX + kAmountStep, kAmountLabelY - 2, kAmountW),
        Label(117, "FIXEDTEXT6", "Term", 112, 64, 24),
        Label(118, "X4", "Xzilon  X4 ", kEditX + 2 * kAmountStep, kAmountLabelY - 2, kAmountW),
    }});

// The form view of the edit dialog; the dialog shows its grid instead.
const gui::Registration editPaint(gui::DialogTemplate{
    "EditPaint", "", 480, 159, kDialogStyle, "MS Shell Dlg", 8,
    {
        Label(100, "SC_APP_DTE", "App Dte:", kLabelX, 10, kLabelW),
        Label(101, "SC_NAME", "Name:", kLabelX, 26, kLabelW),
        Label(102, "SC_POL_NO", "Pol No:", kLabelX, 42, kLabelW),
        Label(103, "SC_VIN", "Vin:", kLabelX, 58, kLabelW),
        Label(104, "SC_COST", "Cost:", kLabelX, 74, kLabelW),
        Label(105, "SC_PRT_COST", "Prt Cost:", kLabelX, 90, kLabelW),
        Label(106, "SC_TERM", "Term:", kLabelX, 106, kLabelW),
        Label(107, "SC_SUR_CHG", "Sur Chg:", kLabelX, 122, kLabelW),
        Entry(109, "APP_DTE", kEditX, 10, 56, "PAINT_APP_DTE", "PAINT_APP_DTE", "Date"),
        Entry(110, "NAME", kEditX, 26, 130, "PAINT_NAME", "PAINT_NAME", "Name:"),
        Entry(111, "POL_NO", kEditX, 42, 60, "PAINT_POL_NO", "PAINT_POL_NO", "Pol No:"),
        Entry(112, "VIN", kEditX, 58, 40, "PAINT_VIN", "PAINT_VIN", "Vin:"),
        Entry(113, "COST", kEditX, 74, 50, "PAINT_COST", "PAINT_COST", "Cost:"),
        Entry(114, "PRT_COST", kEditX, 90, 50, "PAINT_PRT_COST", "PAINT_PRT_COST", "Plus"),
        Entry(115, "TERM", kEditX, 106, 18, "PAINT_TERM", "PAINT_TERM", "Term:"),
        Entry(116, "SUR_CHG", kEditX, 122, 50, "PAINT_SUR_CHG", "PAINT_SUR_CHG", "X4"),
    }});

}  // namespace
}  // namespace vehicle
