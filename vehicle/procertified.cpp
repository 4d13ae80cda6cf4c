// The Pro Certified windows: the add window enters contracts one after
// another (date and amount stay for the next; an amount of 0 is taken);
// the edit window shows every contract in a grid for correction and
// deletion, with the dealer number only in its form view.
#include "vehicle/contract_window.h"

#include "frame/forms/browse_form.h"

namespace vehicle {
namespace {

using namespace forms;

const AddForm kAddAutosave{
    .className = "ADDAUTOSAVE",
    .templateName = "AddAutosave",
    .caption = "Add Pro Certified/Autosave Contracts",
    .tableClass = "AUTOSAVE",
    .acceptMethod = "PBACCEPT",
    .closeMethod = "PBDONE",
    .initVars = {"MPOL_NO", "MNAME", "MSVC_NO"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            Zero("MPOL_NO", "You must enter a Policy Number"),
        },
    .writes =
        {
            Trimmed("NAME", "MNAME"),
            AsTyped("APP_DTE", "MAPP_DTE"),
            AsTyped("POL_NO", "MPOL_NO"),
            AsTyped("AMT_DUE", "MAMT_DUE"),
            AsTyped("SVC_NO", "MSVC_NO"),
        },
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    .lockMessage = "AUTOSAVE in use by another user. Try again later.",
};

const BrowseForm kEditAutosave{
    .className = "EDITAUTOSAVE",
    .templateName = "EditAutoSave",
    .caption = "Edit Pro Certified or AutoSave",
    .tableClass = "AUTOSAVE",
    .enterMovesToNextField = true,
    .columns =
        {
            {"APP_DTE", 12, "Date"},
            {"NAME", 28, "Name:"},
            {"POL_NO", 18, "Pol No:"},
            {"SVC_NO", 14, "Svc No:"},
            {"AMT_DUE", 14, "Edit Pro Certified or AutoSave"},
        },
};

const ContractRegistration addRegistration(kAddAutosave);
const BrowseRegistration editRegistration(kEditAutosave);

}  // namespace
}  // namespace vehicle
