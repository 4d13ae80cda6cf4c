// The Diversified GAP windows over the table GAP_PIN, which no menu item
// opens; both are dialogs owned by the shell. In the entry window date,
// make, S/P and amount carry over to the next contract, whose name is
// typed first.
#include "frame/forms/add_form.h"
#include "frame/forms/browse_form.h"

namespace insurance {
namespace {

using namespace forms;

const AddForm kAddDiversified{
    .className = "ADD_GAP_PIN",
    .templateName = "ADD_GAP_PIN",
    .caption = "Add Diversified Gap",
    .tableClass = "GAP_PIN",
    .acceptMethod = "ACCEPTPB",
    .closeMethod = "DONEPB",
    .initVars = {"MDLR_ID", "MNAME", "MMAKE", "MMODEL", "MS_P", "MYEAR", "MVIN", "MREM_DUE"},
    .reinitVars = {"MNAME", "MMODEL", "MVIN", "MYEAR"},
    .checks =
        {
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            EmptyDate("MAPP_DATE", "Must enter a Date!"),
            BlankText("MMAKE", "You must enter a Make for this vehicle"),
            BlankText("MMODEL", "You must enter a Model for this vehicle"),
            Zero("MYEAR", "You must enter a Year for this vehicle"),
            BlankText("MVIN", "You must enter the last 6 of the VIN"),
            BlankText("MS_P", "You must enter a S for Standard or P for Plus"),
            Zero("MREM_DUE", "Amount Due Can't be Zero"),
        },
    .writes = {Trimmed("NAME", "MNAME"), AsTyped("APP_DATE", "MAPP_DATE"), AsTyped("MAKE", "MMAKE"),
               AsTyped("MODEL", "MMODEL"), AsTyped("VIN", "MVIN"), AsTyped("S_P", "MS_P"), AsTyped("YEAR", "MYEAR"),
               AsTyped("REM_DUE", "MREM_DUE")},
    .focusAfterOpen = "MAPP_DATE",
    .focusAfterSave = "MNAME",
    .lockMessage = "GAP_PIN Database in use by another user. Try again later.",
};

const BrowseForm kEditDiversified{
    .className = "EDIT_GAP_PIN",
    .templateName = "EDIT_GAP_PIN",
    .caption = "Edit Diversified Gap",
    .tableClass = "GAP_PIN",
    .columns = {{"NAME", 22, "Name:"},
                {"APP_DATE", 12, "Date:"},
                {"MAKE", 13, "Make:"},
                {"MODEL", 13, "Model:"},
                {"YEAR", 7, "Year:"},
                {"VIN", 8, "Vin:"},
                {"S_P", 6, "S/P"},
                {"REM_DUE", 13, "Amount"}},
};

const AddRegistration addDiversified(kAddDiversified, true);
const BrowseRegistration editDiversified(kEditDiversified, true);

}  // namespace
}  // namespace insurance
