// The Multi-Shield windows: the add window enters contracts one after
// another (date, prefix and amount stay for the next) and keeps no table
// open between saves; the edit window shows every contract in a grid for
// correction and deletion, without the dealer number and the prefix.
#include "vehicle/contract_window.h"

#include "frame/forms/browse_form.h"

namespace vehicle {
namespace {

using namespace forms;

const AddForm kAddPrePay{
    .className = "ADDPRE_PAY",
    .templateName = "AddPRE_PAY",
    .caption = "Add Multi Sheild",
    .tableClass = "PRE_PAY",
    .ownTable = false,
    .acceptMethod = "PBACCEPT",
    .closeMethod = "PBCANCEL",
    .initVars = {"MDLR_ID", "MPOL_NO", "MNAME"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            BlankText("MPREFIX", "Prefix needs to be filled in!"),
            BlankText("MPOL_NO", "You must enter a Policy Number"),
            Zero("MAMT_DUE", "Amount Due Can't be Zero"),
        },
    .writes =
        {
            Trimmed("NAME", "MNAME"),
            AsTyped("APP_DTE", "MAPP_DTE"),
            AsTyped("POL_NO", "MPOL_NO"),
            AsTyped("AMT_DUE", "MAMT_DUE"),
            Trimmed("PREFIX", "MPREFIX"),
        },
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    .lockMessage = "PRE_PAY Database in use by another user. Try again later.",
};

const BrowseForm kEditPrePay{
    .className = "EDITPRE_PAY",
    .templateName = "EditPre_Pay",
    .caption = "Edit Multi Sheild",
    .tableClass = "PRE_PAY",
    .columns =
        {
            {"APP_DTE", 12, "Date:"},
            {"NAME", 23, "Name:"},
            {"POL_NO", 12, "Pol No:"},
            {"AMT_DUE", 13, "Amt Due:"},
        },
};

const ContractRegistration addRegistration(kAddPrePay);
const BrowseRegistration editRegistration(kEditPrePay);

}  // namespace
}  // namespace vehicle
