// The Safe-Guard GAP windows over the table GAP_SG, which no menu item
// opens: the entry window, where date, product and amount carry over to the
// next contract, and the edit window, which also shows the dealer number.
#include "frame/forms/add_form.h"
#include "frame/forms/browse_form.h"

namespace insurance {
namespace {

using namespace forms;

const AddForm kAddSafeGuard{
    .className = "ADDGAP",
    .templateName = "AddGap",
    .caption = "Add Safe-Guard Contracts",
    .tableClass = "GAP_SG",
    .initVars = {"MDLR_ID", "MPRODUCT", "MTERM", "MNAME", "MREM_DUE"},
    .reinitVars = {"MTERM", "MNAME"},
    .checks =
        {
            EmptyDate("MCT_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            // Only a product never typed fails: blanks are a product here.
            Custom(
                "MPRODUCT", [](AddWindowBase& w) { return w.Get("MPRODUCT").ToString().empty(); },
                "You must enter a Product Name"),
            Zero("MTERM", "You must enter a Term"),
            Zero("MREM_DUE", "Amount Due Can't be Zero"),
        },
    .writes = {Trimmed("NAME", "MNAME"), AsTyped("CT_DTE", "MCT_DTE"), AsTyped("PRODUCT", "MPRODUCT"),
               AsTyped("TERM", "MTERM"), AsTyped("REM_DUE", "MREM_DUE")},
    .focusAfterOpen = "MCT_DTE",
    .focusAfterSave = "MCT_DTE",
    .lockMessage = "GAP Database in use by another user. Try again later.",
};

const BrowseForm kEditSafeGuard{
    .className = "EDITGAP_SG",
    .templateName = "EditGap_SG",
    .caption = "Edit Safe-Guarg Info",
    .tableClass = "GAP_SG",
    .columns = {{"DLR_ID", 6, "Dlr Id:"},
                {"CT_DTE", 8, "Date"},
                {"NAME", 27, "Name:"},
                {"PRODUCT", 9, "Product:"},
                {"TERM", 6, "Term:"},
                {"REM_DUE", 11, "Amount Due"}},
};

const AddRegistration addSafeGuard(kAddSafeGuard);
const BrowseRegistration editSafeGuard(kEditSafeGuard);

}  // namespace
}  // namespace insurance
