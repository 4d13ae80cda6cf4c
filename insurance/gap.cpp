// The GAP windows over the table GAP: the entry window, where a batch of one
// day and one amount needs only name, waiver number and term per contract
// (each save opens the table for itself), and the edit window, the only one
// that shows the prefix.
#include "frame/forms/add_form.h"
#include "frame/forms/browse_form.h"

namespace insurance {
namespace {

using namespace forms;

const AddForm kAddGap{
    .className = "ADD_GAP",
    .templateName = "Add_GAP",
    .caption = "Enter Gap Contracts",
    .tableClass = "GAP",
    .ownTable = false,
    .initVars = {"MDLR_ID", "MWAV_NO", "MTERM", "MNAME", "MREM_DUE"},
    .reinitVars = {"MWAV_NO", "MTERM", "MNAME"},
    .checks =
        {
            EmptyDate("MAPP_DTE", "Must enter a Date!"),
            BlankText("MNAME", "Customer Name needs to be filled in!"),
            BlankText("MWAV_NO", "You must enter a Policy or Waiver Number"),
            Zero("MREM_DUE", "Amount Due Can't be Zero"),
        },
    .writes = {Trimmed("NAME", "MNAME"), AsTyped("APP_DTE", "MAPP_DTE"), Trimmed("WAV_NO", "MWAV_NO"),
               AsTyped("TERM", "MTERM"), AsTyped("REM_DUE", "MREM_DUE")},
    .focusAfterOpen = "MAPP_DTE",
    .focusAfterSave = "MAPP_DTE",
    .lockMessage = "GAP Database in use by another user. Try again later.",
};

const BrowseForm kEditGap{
    .className = "EDITGAP",
    .templateName = "EditGAP",
    .caption = "Edit Gap",
    .tableClass = "GAP",
    .columns = {{"APP_DTE", 11, "Date", "GAP_APPDTE"},
                {"NAME", 26, "Name:"},
                {"PREFIX", 7, "Prefix:"},
                {"WAV_NO", 12, "Wav No:"},
                {"TERM", 11, "Term:"},
                {"REM_DUE", 14, "Amt Due:"}},
};

const AddRegistration addGap(kAddGap);
const BrowseRegistration editGap(kEditGap);

}  // namespace
}  // namespace insurance
