/*
 * Enters etch contracts for the dealer who was current when the window opened. Description() holds
 * the checks and the field writes that the base class works through, and the overrides add the
 * dealer look-ups around them. Two pieces of state link the steps: accountPending_, set by
 * TakeAccount when the dealer table was in use, and lookup_, the answer shared by the checks of
 * one Accept. VALIDATEDATA renews both before the checks run.
 */
#include "vehicle/addetch.h"

#include "frame/dealers/datestamp.h"
#include "frame/dealers/lookups.h"
#include "frame/msgbox.h"
#include "frame/session.h"

#include "gui/registry.h"

namespace vehicle {
namespace {

const gui::ClassRegistration<ADDETCH> registration("ADDETCH");

std::string Account(forms::AddWindowBase& w) { return w.Get("METCH_ID").ToString(); }

constexpr const char* kDealerTableInUse = "Dealer Database in use by another user. Try again later.";

// The dealer look-up of the account, made once per Accept by the first
// check that asks and kept for the next.
frame::DealerAccount DealerOf(forms::AddWindowBase& w) { return static_cast<ADDETCH&>(w).DealerLookup(); }

}  // namespace

const forms::AddForm& ADDETCH::Description() {
    using namespace forms;
    // The order of the checks matters. A pending account leaves METCH_ID empty, so AccountPending
    // has to be asked before the blank test; otherwise the clerk would be told to enter a number
    // in a read-only field.
    static const AddForm form{
        .className = "ADDETCH",
        .templateName = "AddEtch",
        .caption = "Add Etch Contracts",
        .tableClass = "ETCH",
        .acceptMethod = "PBACCEPT",
        .closeMethod = "PBDONE",
        .initVars = {"MAPP_DTE", "MFNAME", "MLNAME", "MVIN", "METCH_CDE", "ME_STATUS", "MDEALER", "MAMT_DUE",
                     "MTERM"},
        .reinitVars = {"MFNAME", "MLNAME", "MVIN", "METCH_CDE"},
        .checks =
            {
                // The account could not be looked up when the window opened, nor again now.
                Custom(
                    "METCH_ID", [](AddWindowBase& w) { return static_cast<ADDETCH&>(w).AccountPending(); },
                    kDealerTableInUse, "METCH_ID"),
                BlankText("METCH_ID", "You must enter a Valid Dealer Number"),
                // A dealer table held elsewhere keeps the account for the next try.
                Custom(
                    "METCH_ID", [](AddWindowBase& w) { return DealerOf(w) == frame::DealerAccount::TableInUse; },
                    kDealerTableInUse, "METCH_ID"),
                Custom(
                    "METCH_ID", [](AddWindowBase& w) { return DealerOf(w) == frame::DealerAccount::NotFound; },
                    "That is Not a Valid Dealer", "METCH_ID", true),
                EmptyDate("MAPP_DTE", "Must enter a Date!"),
                BlankText("MLNAME", "Customer Name needs to be filled in!"),
                BlankText("METCH_CDE", "You must enter an Etch Code"),
                BlankText("MVIN", "You must enter an VIN Number"),
                Zero("MTERM", "You must enter a TERM Number"),
                Zero("MAMT_DUE", "Amount Due Can't be Zero"),
            },
        .writes =
            {
                Trimmed("ETCH_ID", "METCH_ID"),
                AsTyped("APP_DTE", "MAPP_DTE"),
                Computed("FNAME",
                         [](AddWindowBase& w) {
                             // FNAME holds no first name here but a batch mark: the trimmed
                             // account, an underscore and MONTHYEAR of today. It follows the day
                             // of entry, not the date typed in MAPP_DTE.
                             return rt::Value(rt::Trim(Account(w)) + "_" + frame::MONTHYEAR(rt::Date::Today()));
                         }),
                Trimmed("LNAME", "MLNAME"),
                Trimmed("VIN", "MVIN"),
                Trimmed("ETCH_CDE", "METCH_CDE"),
                AsTyped("AMT_DUE", "MAMT_DUE"),
                AsTyped("TERM", "MTERM"),
                Constant("E_STATUS", rt::Value("A")),
                Constant("COMM_PD", rt::Value(false)),
            },
        .focusAfterOpen = "MAPP_DTE",
        .focusAfterSave = "MAPP_DTE",
        .readOnly = {"METCH_ID"},
        .lockMessage = "Data Server in use by another user. Try again later.",
    };
    return form;
}

ADDETCH::ADDETCH(QObject* owner, std::shared_ptr<rdd::DBSERVER> table)
    : forms::ADDWINDOW(owner, Description(), std::move(table), false) {
    // Called from this body because virtual calls made in a base constructor would not reach the
    // overrides here, and the members they set would not be initialized yet.
    POSTINIT();
    if (accountPending_) frame::MYERRORBOX(kDealerTableInUse);
}

void ADDETCH::INIT_VARS() {
    // Kept in the window, so that a later retry looks up the same dealer even if the session's
    // current dealer has changed since.
    dealer_ = frame::CURRENT_DLR_ID;
    Put("MDLR_ID", rt::Value(dealer_));
    AddWindowBase::INIT_VARS();
    // Comes after the base call because MDEALER is among the initVars and the name put there must
    // not be reset.
    TakeAccount();
}

void ADDETCH::TakeAccount() {
    const frame::AssignedAccount found = frame::FindEtchAccount(dealer_);
    accountPending_ = found.outcome == frame::DealerAccount::TableInUse;
    // Has to be stored before the next line, which reads the account back from METCH_ID to find
    // the name. An outcome other than TableInUse stores the account as found and leaves the rest
    // to the checks of Accept.
    Put("METCH_ID", rt::Value(accountPending_ ? std::string() : found.account));
    Put("MDEALER", rt::Value(accountPending_ ? std::string() : frame::DEALER_NAME(Account(*this))));
}

void ADDETCH::REINIT_VARS() {
    AddWindowBase::REINIT_VARS();
    Put("MDEALER", rt::Value(frame::DEALER_NAME(Account(*this))));
}

// The session gets the account as it stands in the field, while the row's ETCH_ID is written
// trimmed.
void ADDETCH::BeforeWrite() { frame::CURRENT_ETCH_ID = Account(*this); }

bool ADDETCH::VALIDATEDATA() {
    // Drops the answer of the previous Accept, so that a dealer table free again by now is
    // noticed.
    lookup_.reset();
    // If the table is still in use the flag stays set, and the first check stops the save.
    if (accountPending_) TakeAccount();
    return AddWindowBase::VALIDATEDATA();
}

frame::DealerAccount ADDETCH::DealerLookup() {
    // Both dealer checks, table in use and not found, read this one answer, so they cannot
    // disagree within an Accept even if the table is freed between them.
    if (!lookup_) lookup_ = frame::FindDealerAccount(Account(*this));
    return *lookup_;
}

bool ADDETCH::GOOD_CODE(const std::string& code) {
    rdd::DBSERVER* table = Server();
    // Without a table there is nothing to compare with, and the code counts as good.
    if (!table || !table->Seek(rt::Value(code), true)) return true;
    frame::MYINFOBOX("That Code " + rt::Trim(Get("METCH_CDE").ToString()) +
                     " is allready In the Data Server, Must be a Unique Code Number");
    return false;
}

}  // namespace vehicle
