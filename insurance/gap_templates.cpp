// Dialog templates of the GAP windows: GAP contracts, Safe-Guard GAP and
// Diversified GAP, each an add window and an edit window.
#include "gui/resource.h"

namespace insurance {
namespace {

using gui::ControlKind;
namespace IS = gui::ItemStyle;
// The text of a label is free wording and need not follow the field: REM_DUE reads "Amt Due:" in
// Add_GAP, "Rem Due:" in EditGAP and "Amount" in ADD_GAP_PIN. It can therefore be reworded without
// touching a form. The width is fixed, though, so a longer text has to fit before the edit that
// follows on the same row; in Add_GAP the amount label ends at x 47 (13 + 34) and its edit starts
// at 58. The alias repeats one in credit_templates.cpp, which is no conflict, since a constexpr
// variable in an unnamed namespace belongs to its own translation unit.
constexpr auto Label = ControlKind::FixedText;
// An edit carries three separate links: its name for the form, its fieldSpec for the field
// description and its helpContext for the help topic. They do not always follow from one another.
// The date of the GAP table is the field APP_DTE, but its fieldSpec is GAP_APPDTE without the
// second underscore, which is why the APP_DTE column in kEditGap names that spec explicitly. In
// EditGAP and EDIT_GAP_PIN the caption of each edit equals the caption of its browse column, even
// where the label beside it reads otherwise: APP_DTE has the caption "Date" next to the label
// "Appdte:".
constexpr auto Edit = ControlKind::SingleLineEdit;
// Button names follow two patterns, and the form has to match the one its template uses.
// ADD_GAP_PIN has ACCEPTPB and DONEPB, and kAddDiversified names both as its acceptMethod and
// closeMethod. Add_GAP has PBACCEPT and PBCANCEL, and kAddGap sets neither member, so it relies on
// the defaults of AddForm; renaming a button there means setting the member in the form as well.
// The edit windows declare no buttons in their templates.
constexpr auto Button = ControlKind::PushButton;
// The two dialogs of the shell show their caption in a title bar with a
// close box, as the clerk needs to see and close them.
constexpr unsigned kDialogFrame = gui::WindowStyle::Caption | gui::WindowStyle::SysMenu;

// The edits come first in the list and in the order of filling in: date, name, waiver number,
// term, amount. After a save kAddGap clears MWAV_NO, MTERM and MNAME by these names, so the date
// and the amount stay for the next contract of the batch. The picture 999 limits a term to three
// digits, and 99999.99 limits the amount to five places before the point. Accept has the Default
// style here, unlike the other Accept buttons. The template name differs from the Safe-Guard one,
// "AddGap", by an underscore as well as by case, so take care when copying either string.
const gui::Registration addGap(gui::DialogTemplate{
    "Add_GAP", "", 279, 156, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = Edit, .name = "MAPP_DTE", .x = 58, .y = 30, .width = 45, .height = 12,
         .fieldSpec = "GAP_APPDTE", .helpContext = "Gap_AppDte", .caption = "App_dte:"},
        {.id = 101, .kind = Edit, .name = "MNAME", .x = 58, .y = 44, .width = 124, .height = 12,
         .fieldSpec = "GAP_NAME", .picture = "@!", .helpContext = "Gap_NAME", .caption = "Name:"},
        {.id = 102, .kind = Edit, .name = "MWAV_NO", .x = 58, .y = 73, .width = 45, .height = 13,
         .fieldSpec = "GAP_WAV_NO", .picture = "@!", .helpContext = "Gap_WAV_NO", .caption = "Wav No:"},
        {.id = 103, .kind = Edit, .name = "MTERM", .x = 58, .y = 88, .width = 29, .height = 12,
         .fieldSpec = "GAP_TERM", .picture = "999", .helpContext = "Gap_TERM", .caption = "Term:"},
        {.id = 104, .kind = Edit, .name = "MREM_DUE", .x = 58, .y = 103, .width = 45, .height = 12,
         .fieldSpec = "GAP_REM_DUE", .picture = "99999.99", .helpContext = "Gap_REM_DUE", .caption = "Rem Due:"},
        {.id = 105, .kind = Button, .name = "PBACCEPT", .text = "Accept", .x = 58, .y = 126, .width = 53, .height = 13,
         .style = IS::Default},
        {.id = 106, .kind = Label, .name = "SC_DLR_ID", .text = "Dlr Id:", .x = 13, .y = 14, .width = 21, .height = 13,
         .style = IS::Hidden},
        {.id = 107, .kind = Label, .name = "SC_APP_DTE", .text = "Date", .x = 13, .y = 29, .width = 27, .height = 12},
        {.id = 108, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 13, .y = 44, .width = 23, .height = 12},
        {.id = 109, .kind = Label, .name = "SC_WAV_NO", .text = "Waiver #", .x = 13, .y = 73, .width = 31, .height = 13},
        {.id = 110, .kind = Label, .name = "SC_TERM", .text = "Term:", .x = 13, .y = 88, .width = 20, .height = 12},
        {.id = 111, .kind = Label, .name = "SC_REM_DUE", .text = "Amt Due:", .x = 13, .y = 103, .width = 34,
         .height = 12},
        {.id = 112, .kind = Button, .name = "PBCANCEL", .text = "Cancel", .x = 132, .y = 126, .width = 54, .height = 12},
        {.id = 113, .kind = Edit, .name = "MDLR_ID", .x = 58, .y = 14, .width = 31, .height = 13, .style = IS::Hidden,
         .fieldSpec = "GAP_DLR_ID", .helpContext = "Gap_DLR_ID", .caption = "Dlr Id:"},
    }});

// The edits bear the bare field names and stand in the same order as the columns of kEditGap, from
// APP_DTE to REM_DUE. PREFIX has no counterpart in Add_GAP. The rows are 14 or 15 units apart and
// end at y 100 (88 + 12) in a dialog 196 high, and the widest edit ends at x 182 (58 + 124) of
// 375, so the controls take up the upper left part only. Unlike the entry window, no edit here has
// a picture of its own. The frame style is 0 and the title is empty; the window text "Edit Gap"
// comes from the caption of the form.
const gui::Registration editGap(gui::DialogTemplate{
    "EditGAP", "", 375, 196, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = Label, .name = "SC_APP_DTE", .text = "Appdte:", .x = 13, .y = 14, .width = 27, .height = 13},
        {.id = 101, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 13, .y = 29, .width = 23, .height = 12},
        {.id = 102, .kind = Label, .name = "SC_PREFIX", .text = "Prefix:", .x = 13, .y = 44, .width = 21, .height = 12},
        {.id = 103, .kind = Label, .name = "SC_WAV_NO", .text = "Wav No:", .x = 13, .y = 59, .width = 31, .height = 12},
        {.id = 104, .kind = Label, .name = "SC_TERM", .text = "Term:", .x = 13, .y = 73, .width = 20, .height = 13},
        {.id = 105, .kind = Label, .name = "SC_REM_DUE", .text = "Rem Due:", .x = 13, .y = 88, .width = 34,
         .height = 12},
        {.id = 106, .kind = Edit, .name = "APP_DTE", .x = 58, .y = 14, .width = 45, .height = 13,
         .fieldSpec = "GAP_APPDTE", .helpContext = "Gap_AppDte", .caption = "Date"},
        {.id = 107, .kind = Edit, .name = "NAME", .x = 58, .y = 29, .width = 124, .height = 12,
         .fieldSpec = "GAP_NAME", .helpContext = "Gap_NAME", .caption = "Name:"},
        {.id = 108, .kind = Edit, .name = "PREFIX", .x = 58, .y = 44, .width = 26, .height = 12,
         .fieldSpec = "GAP_PREFIX", .helpContext = "Gap_PREFIX", .caption = "Prefix:"},
        {.id = 109, .kind = Edit, .name = "WAV_NO", .x = 58, .y = 59, .width = 45, .height = 12,
         .fieldSpec = "GAP_WAV_NO", .helpContext = "Gap_WAV_NO", .caption = "Wav No:"},
        {.id = 110, .kind = Edit, .name = "TERM", .x = 58, .y = 73, .width = 29, .height = 13,
         .fieldSpec = "GAP_TERM", .helpContext = "Gap_TERM", .caption = "Term:"},
        {.id = 111, .kind = Edit, .name = "REM_DUE", .x = 58, .y = 88, .width = 45, .height = 12,
         .fieldSpec = "GAP_REM_DUE", .helpContext = "Gap_REM_DUE", .caption = "Amt Due:"},
    }});

// The label beside the term is FIXEDTEXT6; SC_TERM is one unit high.
const gui::Registration addSafeGuard(gui::DialogTemplate{
    "AddGap", "", 259, 171, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = Label, .name = "SC_CT_DTE", .text = "Date", .x = 13, .y = 29, .width = 24, .height = 12},
        {.id = 101, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 13, .y = 43, .width = 23, .height = 13},
        {.id = 102, .kind = Label, .name = "SC_TERM", .text = "Term:", .x = 13, .y = 70, .width = 20, .height = 1},
        {.id = 103, .kind = Label, .name = "SC_PRODUCT", .text = "Product:", .x = 13, .y = 57, .width = 29,
         .height = 13},
        {.id = 104, .kind = Label, .name = "SC_REM_DUE", .text = "Rem Due:", .x = 13, .y = 88, .width = 34,
         .height = 12},
        {.id = 105, .kind = Edit, .name = "MCT_DTE", .x = 58, .y = 29, .width = 45, .height = 12,
         .fieldSpec = "GAP_SG_CT_DTE", .helpContext = "GAP_SG_CT_DTE", .caption = "Ct Dte:"},
        {.id = 106, .kind = Edit, .name = "MNAME", .x = 58, .y = 44, .width = 124, .height = 12,
         .fieldSpec = "GAP_SG_NAME", .picture = "@!", .helpContext = "GAP_SG_NAME", .caption = "Name:"},
        {.id = 107, .kind = Edit, .name = "MPRODUCT", .x = 58, .y = 58, .width = 54, .height = 12,
         .fieldSpec = "GAP_SG_PRODUCT", .picture = "@!", .helpContext = "GAP_SG_PRODUCT", .caption = "Product:"},
        {.id = 108, .kind = Edit, .name = "MTERM", .x = 58, .y = 73, .width = 29, .height = 12,
         .fieldSpec = "GAP_SG_TERM", .helpContext = "GAP_SG_TERM", .caption = "Term:"},
        {.id = 109, .kind = Edit, .name = "MREM_DUE", .x = 58, .y = 88, .width = 45, .height = 12,
         .fieldSpec = "GAP_SG_REM_DUE", .helpContext = "GAP_SG_REM_DUE", .caption = "Rem Due:"},
        {.id = 110, .kind = Button, .name = "PBACCEPT", .text = "Accept", .x = 57, .y = 115, .width = 67, .height = 12},
        {.id = 111, .kind = Button, .name = "PBCANCEL", .text = "Cancel", .x = 148, .y = 116, .width = 66, .height = 12},
        {.id = 112, .kind = Label, .name = "SC_DLR_ID", .text = "Dlr Id:", .x = 13, .y = 14, .width = 21, .height = 13,
         .style = IS::Hidden},
        {.id = 113, .kind = Edit, .name = "MDLR_ID", .x = 58, .y = 14, .width = 31, .height = 13, .style = IS::Hidden,
         .fieldSpec = "GAP_SG_DLR_ID", .helpContext = "GAP_SG_DLR_ID", .caption = "Dlr Id:"},
        {.id = 114, .kind = Label, .name = "FIXEDTEXT6", .text = "Term", .x = 13, .y = 73, .width = 33, .height = 13},
    }});

// This is the one edit window in which both the dealer-number label and its edit are visible; the
// add window for the same contracts hides the pair. The rows also run in another order than there:
// product, term and name here, name, product and term in AddGap, so rows cannot be copied across
// with their y values. The specs start with GAP_SG_, and the help contexts repeat them in the same
// capitals, where the other GAP windows write Gap_ or Gap_Pin_. Two captions differ from the
// labels beside them: CT_DTE has "Date" next to "Ct Dte:", and REM_DUE has "Amount Due" next to
// "Rem Due:".
const gui::Registration editSafeGuard(gui::DialogTemplate{
    "EditGap_SG", "", 278, 196, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = Label, .name = "SC_DLR_ID", .text = "Dlr Id:", .x = 13, .y = 14, .width = 21, .height = 13},
        {.id = 101, .kind = Label, .name = "SC_CT_DTE", .text = "Ct Dte:", .x = 13, .y = 29, .width = 24, .height = 12},
        {.id = 102, .kind = Label, .name = "SC_PRODUCT", .text = "Product:", .x = 13, .y = 44, .width = 29,
         .height = 12},
        {.id = 103, .kind = Label, .name = "SC_TERM", .text = "Term:", .x = 13, .y = 59, .width = 20, .height = 12},
        {.id = 104, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 13, .y = 73, .width = 23, .height = 13},
        {.id = 105, .kind = Label, .name = "SC_REM_DUE", .text = "Rem Due:", .x = 13, .y = 88, .width = 34,
         .height = 12},
        {.id = 106, .kind = Edit, .name = "DLR_ID", .x = 58, .y = 14, .width = 31, .height = 13,
         .fieldSpec = "GAP_SG_DLR_ID", .helpContext = "GAP_SG_DLR_ID", .caption = "Dlr Id:"},
        {.id = 107, .kind = Edit, .name = "CT_DTE", .x = 58, .y = 29, .width = 45, .height = 12,
         .fieldSpec = "GAP_SG_CT_DTE", .helpContext = "GAP_SG_CT_DTE", .caption = "Date"},
        {.id = 108, .kind = Edit, .name = "PRODUCT", .x = 58, .y = 44, .width = 54, .height = 12,
         .fieldSpec = "GAP_SG_PRODUCT", .helpContext = "GAP_SG_PRODUCT", .caption = "Product:"},
        {.id = 109, .kind = Edit, .name = "TERM", .x = 58, .y = 59, .width = 29, .height = 12,
         .fieldSpec = "GAP_SG_TERM", .helpContext = "GAP_SG_TERM", .caption = "Term:"},
        {.id = 110, .kind = Edit, .name = "NAME", .x = 58, .y = 73, .width = 124, .height = 13,
         .fieldSpec = "GAP_SG_NAME", .helpContext = "GAP_SG_NAME", .caption = "Name:"},
        {.id = 111, .kind = Edit, .name = "REM_DUE", .x = 58, .y = 88, .width = 45, .height = 12,
         .fieldSpec = "GAP_SG_REM_DUE", .helpContext = "GAP_SG_REM_DUE", .caption = "Amount Due"},
    }});

// The hidden dealer-number edit has no label of its own.
const gui::Registration addDiversified(gui::DialogTemplate{
    "ADD_GAP_PIN", "", 266, 194, kDialogFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = Label, .name = "SC_APP_DATE", .text = "App Date:", .x = 14, .y = 37, .width = 40,
         .height = 12},
        {.id = 101, .kind = Label, .name = "SC_MAKE", .text = "Make:", .x = 14, .y = 56, .width = 26, .height = 12},
        {.id = 102, .kind = Label, .name = "SC_MODEL", .text = "Model:", .x = 14, .y = 74, .width = 26, .height = 12},
        {.id = 103, .kind = Label, .name = "SC_YEAR", .text = "Year:", .x = 14, .y = 92, .width = 20, .height = 13},
        {.id = 104, .kind = Label, .name = "SC_VIN", .text = "Vin: (6)", .x = 14, .y = 111, .width = 26, .height = 12},
        {.id = 105, .kind = Label, .name = "SC_S_P", .text = "Std./Plus", .x = 14, .y = 129, .width = 32, .height = 13},
        {.id = 106, .kind = Label, .name = "SC_REM_DUE", .text = "Amount", .x = 14, .y = 148, .width = 40, .height = 12},
        {.id = 107, .kind = Edit, .name = "MNAME", .x = 60, .y = 12, .width = 127, .height = 13,
         .fieldSpec = "GAP_PIN_NAME", .picture = "@!", .helpContext = "Gap_Pin_NAME", .caption = "Name:"},
        {.id = 108, .kind = Edit, .name = "MAPP_DATE", .x = 60, .y = 31, .width = 47, .height = 12,
         .fieldSpec = "GAP_PIN_APP_DATE", .helpContext = "Gap_Pin_APP_DATE", .caption = "App Date:"},
        {.id = 109, .kind = Edit, .name = "MMAKE", .x = 60, .y = 49, .width = 67, .height = 13,
         .fieldSpec = "GAP_PIN_MAKE", .picture = "@!", .helpContext = "Gap_Pin_MAKE", .caption = "Make:"},
        {.id = 110, .kind = Edit, .name = "MMODEL", .x = 60, .y = 68, .width = 60, .height = 12,
         .fieldSpec = "GAP_PIN_MODEL", .picture = "@!", .helpContext = "Gap_Pin_MODEL", .caption = "Model:"},
        {.id = 111, .kind = Edit, .name = "MYEAR", .x = 60, .y = 86, .width = 27, .height = 13,
         .fieldSpec = "GAP_PIN_YEAR", .helpContext = "Gap_Pin_YEAR", .caption = "Year:"},
        {.id = 112, .kind = Edit, .name = "MVIN", .x = 60, .y = 105, .width = 40, .height = 12,
         .fieldSpec = "GAP_PIN_VIN", .picture = "@!", .helpContext = "Gap_Pin_VIN", .caption = "Vin:"},
        {.id = 113, .kind = Edit, .name = "MS_P", .x = 60, .y = 123, .width = 20, .height = 13,
         .fieldSpec = "GAP_PIN_S_P", .picture = "@!", .helpContext = "Gap_Pin_S_P", .caption = "S P:"},
        {.id = 114, .kind = Edit, .name = "MREM_DUE", .x = 60, .y = 142, .width = 47, .height = 12,
         .fieldSpec = "GAP_PIN_REM_DUE", .helpContext = "Gap_Pin_REM_DUE", .caption = "Rem Due:"},
        {.id = 115, .kind = Button, .name = "ACCEPTPB", .text = "Accept", .x = 40, .y = 172, .width = 59, .height = 12},
        {.id = 116, .kind = Button, .name = "DONEPB", .text = "Done", .x = 146, .y = 172, .width = 60, .height = 12},
        {.id = 117, .kind = Edit, .name = "MDLR_ID", .x = 166, .y = 104, .width = 34, .height = 12, .style = IS::Hidden,
         .fieldSpec = "GAP_PIN_DLR_ID", .helpContext = "Gap_Pin_DLR_ID", .caption = "Dlr Id:"},
        {.id = 118, .kind = Label, .name = "SC_NAME", .text = "Name", .x = 13, .y = 18, .width = 33, .height = 12},
    }});

// The dealer-number edit is hidden while its label shows; the VIN edit
// carries the one-position picture "!".
const gui::Registration editDiversified(gui::DialogTemplate{
    "EDIT_GAP_PIN", "", 384, 191, kDialogFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = Label, .name = "SC_DLR_ID", .text = "Dlr Id:", .x = 14, .y = 19, .width = 26, .height = 12},
        {.id = 101, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 14, .y = 37, .width = 26, .height = 12},
        {.id = 102, .kind = Label, .name = "SC_APP_DATE", .text = "App Date:", .x = 14, .y = 56, .width = 40,
         .height = 12},
        {.id = 103, .kind = Label, .name = "SC_MAKE", .text = "Make:", .x = 14, .y = 74, .width = 26, .height = 12},
        {.id = 104, .kind = Label, .name = "SC_MODEL", .text = "Model:", .x = 14, .y = 92, .width = 26, .height = 13},
        {.id = 105, .kind = Label, .name = "SC_YEAR", .text = "Year:", .x = 14, .y = 111, .width = 20, .height = 12},
        {.id = 106, .kind = Label, .name = "SC_VIN", .text = "Vin:", .x = 14, .y = 129, .width = 20, .height = 13},
        {.id = 107, .kind = Label, .name = "SC_S_P", .text = "S P:", .x = 14, .y = 148, .width = 20, .height = 12},
        {.id = 108, .kind = Label, .name = "SC_REM_DUE", .text = "Rem Due:", .x = 14, .y = 166, .width = 40,
         .height = 13},
        {.id = 109, .kind = Edit, .name = "DLR_ID", .x = 60, .y = 12, .width = 34, .height = 13, .style = IS::Hidden,
         .fieldSpec = "GAP_PIN_DLR_ID", .helpContext = "Gap_Pin_DLR_ID", .caption = "Dlr Id:"},
        {.id = 110, .kind = Edit, .name = "NAME", .x = 60, .y = 31, .width = 127, .height = 12,
         .fieldSpec = "GAP_PIN_NAME", .helpContext = "Gap_Pin_NAME", .caption = "Name:"},
        {.id = 111, .kind = Edit, .name = "APP_DATE", .x = 60, .y = 49, .width = 47, .height = 13,
         .fieldSpec = "GAP_PIN_APP_DATE", .helpContext = "Gap_Pin_APP_DATE", .caption = "Date:"},
        {.id = 112, .kind = Edit, .name = "MAKE", .x = 60, .y = 68, .width = 67, .height = 12,
         .fieldSpec = "GAP_PIN_MAKE", .helpContext = "Gap_Pin_MAKE", .caption = "Make:"},
        {.id = 113, .kind = Edit, .name = "MODEL", .x = 60, .y = 86, .width = 60, .height = 13,
         .fieldSpec = "GAP_PIN_MODEL", .helpContext = "Gap_Pin_MODEL", .caption = "Model:"},
        {.id = 114, .kind = Edit, .name = "YEAR", .x = 60, .y = 105, .width = 27, .height = 12,
         .fieldSpec = "GAP_PIN_YEAR", .helpContext = "Gap_Pin_YEAR", .caption = "Year:"},
        {.id = 115, .kind = Edit, .name = "VIN", .x = 60, .y = 123, .width = 40, .height = 13,
         .fieldSpec = "GAP_PIN_VIN", .picture = "!", .helpContext = "Gap_Pin_VIN", .caption = "Vin:"},
        {.id = 116, .kind = Edit, .name = "S_P", .x = 60, .y = 142, .width = 20, .height = 12,
         .fieldSpec = "GAP_PIN_S_P", .helpContext = "Gap_Pin_S_P", .caption = "S/P"},
        {.id = 117, .kind = Edit, .name = "REM_DUE", .x = 60, .y = 160, .width = 47, .height = 12,
         .fieldSpec = "GAP_PIN_REM_DUE", .helpContext = "Gap_Pin_REM_DUE", .caption = "Amount"},
    }});

}  // namespace
}  // namespace insurance
