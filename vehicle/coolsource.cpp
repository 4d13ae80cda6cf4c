// The Cool Source windows: a cost and three surcharges per contract. No
// menu item opens them; they are registered by class name like the other
// contract windows. The add window keeps date and cost for the next
// contract; the edit window shows every contract in a grid for correction
// and deletion.
#include "vehicle/contract_window.h"

#include "frame/forms/browse_form.h"

namespace vehicle {
namespace {

using namespace forms;

const AddForm kAddCoolSource{
    .className = "ADDCOOLSOURCE",
    .templateName = "AddCOOLSOURCE",
    .caption = "Add New Cool Source Contracts",
    .tableClass = "COOLSOURCE",
    .acceptMethod = "PBACCEPT",
    .closeMethod = "PBDONE",
    .initVars = {"MNAME", "MFWD", "MTURBO", "MLUX"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            Zero("MAMT_DUE", "Amount Due Can't be Zero"),
        },
    .writes =
        {
            Trimmed("NAME", "MNAME"),
            AsTyped("APP_DTE", "MAPP_DTE"),
            AsTyped("AMT_DUE", "MAMT_DUE"),
            AsTyped("TURBO", "MTURBO"),
            AsTyped("FWD", "MFWD"),
            AsTyped("LUX", "MLUX"),
        },
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    .lockMessage = "COOLSOURCE in use by another user. Try again later.",
};

const BrowseForm kEditCoolSource{
    .className = "EDITCOOLSOURCE",
    .templateName = "EditCOOLSOURCE",
    .caption = "Edit Cool Source Contracts",
    .tableClass = "COOLSOURCE",
    .columns =
        {
            {"APP_DTE", 11, "Date"},
            {"NAME", 21, "Name:"},
            {"FWD", 9, "4x4/AWD"},
            {"TURBO", 9, "Turbo:"},
            {"LUX", 8, "Luxary"},
            {"AMT_DUE", 10, "Cost"},
        },
};

const ContractRegistration addRegistration(kAddCoolSource);
const BrowseRegistration editRegistration(kEditCoolSource);

}  // namespace
}  // namespace vehicle
