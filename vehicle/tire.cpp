// The tire and wheel windows: the add window enters the current dealer's
// contracts one after another (date, term and amount stay for the next);
// the edit window shows every contract in a grid for correction and
// deletion. The dealer number is neither shown nor changed there.
#include "vehicle/contract_window.h"

#include "frame/forms/browse_form.h"

namespace vehicle {
namespace {

using namespace forms;

const AddForm kAddTire{
    .className = "ADDTIRE",
    .templateName = "AddTire",
    .caption = "Add Tire and Wheel Contracts",
    .tableClass = "TIRE",
    .acceptMethod = "PBACCEPT",
    .closeMethod = "PBCANCEL",
    .initVars = {"MPOL_NO", "MNAME"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            Zero("MPOL_NO", "You must enter a Policy Number"),
            Zero("MTERM", "You must enter a Term"),
            Zero("MAMT_DUE", "Amount Due Can't be Zero"),
        },
    .writes =
        {
            Trimmed("NAME", "MNAME"),
            AsTyped("APP_DTE", "MAPP_DTE"),
            AsTyped("POL_NO", "MPOL_NO"),
            AsTyped("TERM", "MTERM"),
            AsTyped("AMT_DUE", "MAMT_DUE"),
        },
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    .lockMessage = "TIRE & Wheel Database in use by another user. Try again later.",
};

const BrowseForm kEditTire{
    .className = "EDITTIRE",
    .templateName = "EditTire",
    .caption = "Edit Tire and Wheel Protection",
    .tableClass = "TIRE",
    .columns =
        {
            {"APP_DTE", 11, "Date"},
            {"NAME", 32, "Name:"},
            {"POL_NO", 15, "Pol No:"},
            {"TERM", 8, "Term:"},
            {"AMT_DUE", 14, "Amt Due:"},
        },
};

const ContractRegistration addRegistration(kAddTire);
const BrowseRegistration editRegistration(kEditTire);

}  // namespace
}  // namespace vehicle
