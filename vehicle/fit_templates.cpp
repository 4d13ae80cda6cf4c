// Dialog templates of the Xzilon FIT add and edit windows. The add window
// shows the FIT price list at its right: each text is the plan words, a
// run of blanks and the price, exactly as the dealers know it.
#include "vehicle/template_items.h"

namespace vehicle {
namespace {

using namespace items;
namespace IS = gui::ItemStyle;

// Left column of the add window: labels run from 12 to 50 and entries start at 52. The edit
// template below gives its own positions as plain numbers, so a change here leaves it as it is.
constexpr int kLabelX = 12, kLabelW = 38, kEditX = 52;
// The price rows lie inside the cost group box: their right edge is 266 + 144 = 410 against the
// box's 416, and the eighth row starts at 30 + 7 * 15 = 135, above the bottom edge at 160.
constexpr int kPriceX = 266, kPriceW = 144, kPriceY = 30, kPriceStep = 15;

// Builds row n of the price list; n sets the control's id, its name and its height together. It
// must be 0 to 7, since it indexes the names unchecked.
gui::TemplateItem Price(int n, const char* text) {
    // The numbers start at 10 because FIXEDTEXT9 is the Plan label of the same window. A ninth
    // price needs a name here too.
    static const char* const names[] = {"FIXEDTEXT10", "FIXEDTEXT11", "FIXEDTEXT12", "FIXEDTEXT13",
                                        "FIXEDTEXT14", "FIXEDTEXT15", "FIXEDTEXT16", "FIXEDTEXT17"};
    // Ids follow on from the group box's 122: row 4 gets id 127, FIXEDTEXT14 and y = 30 + 4 * 15 =
    // 90. NoPrefix keeps the "&" of texts such as "PAINT & XMICROBE" visible instead of turning it
    // into a shortcut mark, and NoWrap holds plan and price on one line.
    return Label(123 + n, names[n], text, kPriceX, kPriceY + n * kPriceStep, kPriceW, IS::NoWrap | IS::NoPrefix);
}

// The add form in fit.cpp refers to these controls by name, so names must change in both files.
// CBPLAN is the plan box that the form fills from the plans table and stores in DESC1; its height
// of 70 reaches past the buttons at 128, as it covers the opened list. MDESC1 and MDESC2 are
// hidden and read-only, but the form still resets both and writes MDESC2 to DESC2, so they have to
// stay. PUSHBUTTON1, captioned Cancel, is the form's close method.
const gui::Registration addFit(gui::DialogTemplate{
    "AddFIT", "", 431, 181, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_APP_DTE", "Date", kLabelX, 30, kLabelW),
        Label(101, "SC_NAME", "Name:", kLabelX, 45, kLabelW),
        Label(102, "SC_DLR_ID", "Dlr Id:", kLabelX, 14, kLabelW, IS::Hidden),
        Label(103, "SC_POL_NO", "Pol No:", kLabelX, 60, kLabelW),
        Label(104, "SC_VIN", "Vin:", kLabelX, 76, kLabelW),
        Label(105, "SC_COST", "Cost:", kLabelX, 107, kLabelW),
        Label(106, "SC_DESC1", "Desc1:", kLabelX, 148, kLabelW, IS::Hidden),
        Label(107, "SC_DESC2", "Desc2:", 130, 150, kLabelW, IS::Hidden),
        Label(108, "SC_TERM", "Term:", 185, 91, 22),
        Entry(109, "MDLR_ID", kEditX, 14, 30, "XFIT_DLR_ID", "XFIT_DLR_ID", "Dlr Id:", "", IS::Hidden),
        Entry(110, "MAPP_DTE", kEditX, 30, 56, "XFIT_APP_DTE", "XFIT_APP_DTE", "App Dte:"),
        Entry(111, "MNAME", kEditX, 45, 130, "XFIT_NAME", "XFIT_NAME", "Name:", "@!"),
        Entry(112, "MPOL_NO", kEditX, 60, 60, "XFIT_POL_NO", "XFIT_POL_NO", "Pol No:", "", IS::Right),
        Entry(113, "MVIN", kEditX, 76, 40, "XFIT_VIN", "XFIT_VIN", "Vin:", "@!"),
        {.id = 114, .kind = gui::ControlKind::ComboBoxEx, .name = "CBPLAN", .x = kEditX, .y = 90, .width = 116,
         .height = 70, .style = IS::DropDown | IS::NoTabStop},
        Entry(115, "MTERM", 208, 91, 22, "XFIT_TERM", "XFIT_TERM", "Term:", "", IS::Right),
        Entry(116, "MCOST", kEditX, 107, 56, "XFIT_COST", "XFIT_COST", "Cost:", "", IS::Right),
        Entry(117, "MDESC1", kEditX, 148, 70, "XFIT_DESC1", "XFIT_DESC1", "Desc1:", "", IS::Hidden | IS::ReadOnly),
        Entry(118, "MDESC2", 170, 150, 70, "XFIT_DESC2", "XFIT_DESC2", "Desc2:", "", IS::Hidden | IS::ReadOnly),
        Button(119, "PBADDFIT", "Accept", kEditX, 128),
        Label(120, "FIXEDTEXT9", "Plan", kLabelX, 91, kLabelW),
        Button(121, "PUSHBUTTON1", "Cancel", 124, 128),
        Group(122, "GROUPBOXCOST", "Xzilon FIT Cost", 254, 11, 162, 149),
        Price(0, "PAINT                                         $99.00"),
        Price(1, "XMICROBE                                 $99.00"),
        Price(2, "DENT                                        $199.00"),
        Price(3, "ALLOY WHEELS                      $199.00"),
        Price(4, "PAINT & XMICROBE                  $169.00"),
        Price(5, "PAINT & XMICROBE & DENT      $299.00"),
        Price(6, "VALUE PACKAGE                    $399.00"),
        Price(7, "WINDSHIELD & HEADLIGHT     $49.00"),
    }});

// The form view of the edit window; the window shows its grid instead.
const gui::Registration editFit(gui::DialogTemplate{
    "EditFIT", "", 509, 408, 0, "MS Shell Dlg", 8,
    {
        Label(100, "SC_DLR_ID", "Dlr Id:", 13, 14, 38),
        Label(101, "SC_APP_DTE", "App Dte:", 13, 29, 38),
        Label(102, "SC_NAME", "Name:", 13, 44, 38),
        Label(103, "SC_POL_NO", "Pol No:", 13, 59, 38),
        Label(104, "SC_VIN", "Vin:", 13, 74, 38),
        Label(105, "SC_COST", "Cost:", 13, 89, 38),
        Label(106, "SC_DESC1", "Desc1:", 13, 104, 38),
        Label(107, "SC_DESC2", "Desc2:", 13, 118, 38),
        Label(108, "SC_TERM", "Term:", 13, 132, 38),
        Entry(109, "DLR_ID", 54, 14, 30, "XFIT_DLR_ID", "XFIT_DLR_ID", "Dlr Id:"),
        Entry(110, "APP_DTE", 54, 29, 56, "XFIT_APP_DTE", "XFIT_APP_DTE", "Date"),
        Entry(111, "NAME", 54, 44, 130, "XFIT_NAME", "XFIT_NAME", "Name:"),
        Entry(112, "POL_NO", 54, 59, 60, "XFIT_POL_NO", "XFIT_POL_NO", "Pol No:"),
        Entry(113, "VIN", 54, 74, 40, "XFIT_VIN", "XFIT_VIN", "Vin:"),
        Entry(114, "COST", 54, 89, 56, "XFIT_COST", "XFIT_COST", "Cost:"),
        Entry(115, "DESC1", 54, 104, 130, "XFIT_DESC1", "XFIT_DESC1", "Description"),
        Entry(116, "DESC2", 54, 118, 130, "XFIT_DESC2", "XFIT_DESC2", "Desc2:"),
        Entry(117, "TERM", 54, 132, 22, "XFIT_TERM", "XFIT_TERM", "Term:"),
    }});

}  // namespace
}  // namespace vehicle
