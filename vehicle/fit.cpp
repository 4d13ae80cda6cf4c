// The Xzilon FIT windows. The add window enters policies one after
// another; the plan is chosen from the plans table, or typed, in a box
// filled once when the window opens; the FIT price list is only shown.
// Date, term, cost and plan stay for the next policy. The edit window shows
// every policy in a grid for correction and deletion. Neither needs a
// chosen dealer.
#include "vehicle/contract_window.h"

#include "frame/forms/browse_form.h"

namespace vehicle {
namespace {

using namespace forms;

const AddForm kAddFit{
    .className = "ADDFIT",
    .templateName = "AddFIT",
    .caption = "Add XZILON FIT Policies",
    .tableClass = "XFIT",
    .acceptMethod = "PBADDFIT",
    .closeMethod = "PUSHBUTTON1",
    .initVars = {"MNAME", "MPOL_NO", "MVIN", "MCOST", "MDESC1", "MDESC2", "MTERM"},
    .reinitVars = {"MNAME", "MPOL_NO", "MVIN", "MDESC1", "MDESC2"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            Zero("MPOL_NO", "You must enter a Policy  Number"),
            BlankText("MVIN", "Must Enter a VIN#"),
            BlankText("CBPLAN", "Must enter a Plan"),
            Zero("MCOST", "Cost Can't be Zero"),
        },
    .writes =
        {
            Trimmed("NAME", "MNAME"),
            AsTyped("APP_DTE", "MAPP_DTE"),
            AsTyped("TERM", "MTERM"),
            AsTyped("DESC1", "CBPLAN"),
            AsTyped("DESC2", "MDESC2"),
            AsTyped("POL_NO", "MPOL_NO"),
            AsTyped("VIN", "MVIN"),
            AsTyped("COST", "MCOST"),
        },
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    // The plan's description is what DESC1 keeps, 25 characters at most.
    .lists = {{.control = "CBPLAN", .tableClass = "PLANS", .valueField = "DESC", .displayField = "DESC",
               .textLimit = 25}},
    .lockMessage = "XFIT Database in use by another user. Try again later.",
};

const BrowseForm kEditFit{
    .className = "EDITFIT",
    .templateName = "EditFIT",
    .caption = "Edit Fit Policies",
    .tableClass = "XFIT",
    .enterMovesToNextField = true,
    .columns =
        {
            {"APP_DTE", 14, "Date"},
            {"NAME", 28, "Name:"},
            {"POL_NO", 13, "Pol No:"},
            {"VIN", 12, "Vin:"},
            {"DESC1", 29, "Description"},
            {"TERM", 10, "Term:"},
            {"COST", 16, "Cost:"},
        },
};

const ContractRegistration addRegistration(kAddFit);
const BrowseRegistration editRegistration(kEditFit);

}  // namespace
}  // namespace vehicle
