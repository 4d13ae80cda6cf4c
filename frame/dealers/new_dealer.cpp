/*
 * Describes the dealer add form as data for the shared add window and supplies the two hooks that
 * the data cannot express. On Accept the base window runs the checks, BeforeAppend takes a dealer
 * number into number_, and the ID_NO write reads it from there while the row is filled. AfterSave
 * then confirms the dealer by name.
 */
#include "frame/dealers/new_dealer.h"

#include "frame/dealers/dealer_counter.h"
#include "frame/dealers/etch_account.h"
#include "frame/msgbox.h"

#include "gui/registry.h"

namespace dealers {
namespace {

const gui::ClassRegistration<NEW_DEALER> registration("NEW_DEALER");

}  // namespace

const forms::AddForm& NEW_DEALER::Description() {
    using namespace forms;
    // Built once, on the first call, and kept for the whole run, because each window holds only a
    // reference to it. The ID_NO cast relies on this description being given to NEW_DEALER windows
    // alone.
    static const AddForm form{
        .className = "NEW_DEALER",
        .templateName = "New_Dealer",
        .caption = "Add A Dealer",
        .tableClass = "NAME",
        .acceptMethod = "PBACCEPT",
        .closeMethod = "PBCANCEL",
        .initVars = {"MNAME", "MADDRESS", "MCSZ", "MPHONE", "MCNA", "METCH_ID"},
        .checks =
            {
                BlankText("MNAME", "Dealer Name needs to be filled in!"),
                BlankText("MADDRESS", "Address needs to be filled in!"),
                BlankText("MCSZ", "City State and Zip needs to be filled in!"),
                Custom(
                    "METCH_ID", [](AddWindowBase& w) { return EtchAccountTooLong(w.Get("METCH_ID").ToString()); },
                    kEtchAccountTooLong),
                Custom(
                    "METCH_ID", [](AddWindowBase& w) { return EtchAccountNamesNoFile(w.Get("METCH_ID").ToString()); },
                    kEtchAccountNoFileName),
            },
        .writesDealerNumber = false,
        .writes =
            {
                Computed("ID_NO", [](AddWindowBase& w) { return rt::Value(static_cast<NEW_DEALER&>(w).number_); }),
                Trimmed("NAME", "MNAME"),
                Trimmed("ADDRESS", "MADDRESS"),
                Trimmed("CSZ", "MCSZ"),
                Trimmed("PHONE", "MPHONE"),
                Trimmed("CNA", "MCNA"),
                AsTyped("ETCH_ID", "METCH_ID"),
            },
        .focusAfterSave = "MNAME",
        .lockMessage = "Dealer Database in use by another user. Try again later.",
    };
    return form;
}

NEW_DEALER::NEW_DEALER(QObject* owner, std::shared_ptr<rdd::DBSERVER> table)
    : forms::ADDWINDOW(owner, Description(), std::move(table)) {}

// A number of 0 means that none was given: the refusal is shown, and false ends the save before a
// row is appended. number_ then keeps its earlier value.
bool NEW_DEALER::BeforeAppend(rdd::DBSERVER&) {
    TakenNumber taken = TakeDealerNumber(Description().lockMessage);
    if (taken.number == 0) {
        frame::MYINFOBOX(taken.refusal);
        return false;
    }
    number_ = taken.number;
    return true;
}

// Runs before the entries are reset, so MNAME still holds the name just saved.
void NEW_DEALER::AfterSave() {
    frame::MYINFOBOX("Dealer: " + rt::RTrim(Get("MNAME").ToString()) + " successfully added");
}

}  // namespace dealers
