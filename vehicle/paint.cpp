// The Xzilon paint dialogs, owned by the shell and not modal: the add
// dialog enters policies one after another (date, term and the three
// amounts stay for the next; the amounts must not add up to 0); the edit
// dialog shows every policy in a grid for correction and deletion, its
// dealer-number column hidden.
#include "vehicle/contract_window.h"

#include "frame/forms/browse_form.h"

namespace vehicle {
namespace {

using namespace forms;

const AddForm kAddPaint{
    .className = "ADDPAINT",
    .templateName = "AddPaint",
    .caption = "Add Paint Policies",
    .tableClass = "PAINT",
    .acceptMethod = "ACEPTPB",
    .closeMethod = "DONEPB",
    .initVars = {"MPOL_NO", "MNAME", "MVIN"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            Zero("MPOL_NO", "You must enter a Policy Number"),
            BlankText("MVIN", "You must enter a VIN Number"),
            Zero("MTERM", "Please enter a term for this contract"),
            SumZero({"MCOST", "MPRT_COST", "MSUR_CHG"}, "Must enter Cost.", "MCOST"),
        },
    .writes =
        {
            Trimmed("NAME", "MNAME"),
            AsTyped("APP_DTE", "MAPP_DTE"),
            AsTyped("POL_NO", "MPOL_NO"),
            AsTyped("VIN", "MVIN"),
            AsTyped("COST", "MCOST"),
            AsTyped("PRT_COST", "MPRT_COST"),
            AsTyped("TERM", "MTERM"),
            AsTyped("SUR_CHG", "MSUR_CHG"),
        },
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    .lockMessage = "PAINT Database in use by another user. Try again later.",
};

const BrowseForm kEditPaint{
    .className = "EDITPAINT",
    .templateName = "EditPaint",
    .caption = "Edit Paint Policies",
    .tableClass = "PAINT",
    .columns =
        {
            {"DLR_ID", 0, ""},
            {"APP_DTE", 11, "Date"},
            {"NAME", 15, "Name:"},
            {"POL_NO", 11, "Pol No:"},
            {"VIN", 12, "Vin:"},
            {"COST", 11, "Cost:"},
            {"PRT_COST", 10, "Plus"},
            {"SUR_CHG", 9, "X4"},
            {"TERM", 6, "Term:"},
        },
};

const ContractRegistration addRegistration(kAddPaint, true);
const BrowseRegistration editRegistration(kEditPaint, true);

}  // namespace
}  // namespace vehicle
