// The AUL windows: the add window enters the current dealer's contracts
// one after another (date and amount stay for the next) and keeps no table
// open between saves; the edit window shows every contract in a grid for
// correction and deletion, without the dealer number.
#include "vehicle/contract_window.h"

#include "frame/forms/browse_form.h"

namespace vehicle {
namespace {

using namespace forms;

const AddForm kAddDent{
    .className = "ADDDENT",
    .templateName = "AddDENT",
    .caption = "Add AUL Contracts",
    .tableClass = "DENT",
    .ownTable = false,
    .acceptMethod = "PBACCEPT",
    .closeMethod = "PBCANCEL",
    .initVars = {"MNAME", "MPOL_NO"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            BlankText("MPOL_NO", "Policy Number needs to be filled in!"),
            Zero("MAMT_DUE", "Amount Due Can't be Zero"),
        },
    .writes =
        {
            Trimmed("NAME", "MNAME"),
            AsTyped("AMT_DUE", "MAMT_DUE"),
            AsTyped("POL_NO", "MPOL_NO"),
            AsTyped("APP_DTE", "MAPP_DTE"),
        },
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    .lockMessage = "Dent Zone Database in use by another user. Try again later.",
};

const BrowseForm kEditDent{
    .className = "EDITDENT",
    .templateName = "EditDent",
    .caption = "Edit AUL Contracts",
    .tableClass = "DENT",
    .columns =
        {
            {"APP_DTE", 11, "Date"},
            {"NAME", 20, "Name:"},
            {"POL_NO", 16, "Pol No:"},
            {"AMT_DUE", 14, "Cost"},
        },
};

const ContractRegistration addRegistration(kAddDent);
const BrowseRegistration editRegistration(kEditDent);

}  // namespace
}  // namespace vehicle
