// The credit life windows over the table ZARVO: a policy and a cancellation
// are rows of their own, entered in two add windows (each save opens the
// table for itself; the windows hold none), and corrected or deleted in one
// edit window whose cancellation columns are grey.
#include "frame/forms/add_form.h"
#include "frame/forms/browse_form.h"

namespace insurance {
namespace {

using namespace forms;

const char* const kZarvoLock = "ZARVO Database in use by another user. Try again later.";

// The policy window and the cancellation window differ in their premium
// fields, their cancel button and their texts.
AddForm CreditLifeForm(const char* className, const char* templateName, const char* caption, const char* cancel,
                       const char* clField, const char* ahField) {
    const std::string cl = std::string("M") + clField, ah = std::string("M") + ahField;
    return AddForm{
        .className = className,
        .templateName = templateName,
        .caption = caption,
        .tableClass = "ZARVO",
        .ownTable = false,
        .closeMethod = cancel,
        .initVars = {"MNAME", "MPOL_NO", Start(cl), Start(ah)},
        .checks =
            {
                BlankText("MNAME", "Customer Name needs to be filled in!"),
                BlankText("MPOL_NO", "You must enter a Policy Number"),
                SumZero({cl, ah}, "You must enter an Amount in CL Prem or AH Prem", cl),
            },
        .writes = {Trimmed("NAME", "MNAME"), Trimmed("POL_NO", "MPOL_NO"), AsTyped(clField, cl), AsTyped(ahField, ah)},
        .focusAfterSave = "MNAME",
        .lockMessage = kZarvoLock,
    };
}

const AddForm kAddCredit =
    CreditLifeForm("ADD_CREDIT", "Add_Credit", "Credit Life Policies", "PBCANCEL", "CLPREM", "AHPREM");
const AddForm kAddCancel =
    CreditLifeForm("ADD_CANCEL", "Add_Cancel", "Credit Life Cancelations", "PRCANCEL", "CCLPREM", "CAHPREM");

const gui::COLOR kGrey{192, 192, 192};
const gui::COLOR kPink{255, 130, 130};

const BrowseForm kEditCredit{
    .className = "EDITCREDIT",
    .templateName = "EditCredit",
    .caption = "Edit Credit Life",
    .tableClass = "ZARVO",
    .columns = {{"NAME", 26, "Name:"},
                {"POL_NO", 13, "Pol No:"},
                {"CLPREM", 12, "Cl Prem:"},
                {"AHPREM", 12, "Ah Prem:"},
                {.field = "CCLPREM", .width = 11, .caption = "CL Cancel", .background = kGrey},
                {.field = "CAHPREM", .width = 11, .caption = "AH Cancel", .background = kGrey}},
    .backgrounds = {{"CCLPREM", kGrey}, {"CAHPREM", kGrey}, {"CCLPREM1", kPink}, {"CCLPREM2", kPink}},
};

const AddRegistration addCredit(kAddCredit);
const AddRegistration addCancel(kAddCancel);
const BrowseRegistration editCredit(kEditCredit);

}  // namespace
}  // namespace insurance
