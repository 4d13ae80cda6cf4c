#pragma once
// The etch add window: the clerk enters the current dealer's etch contracts
// one after another. It opens with the dealer's etch account and name
// looked up and shown read-only; a dealer table held by another workstation
// is said so, both are left empty, and each Accept looks them up again
// until the table is free. Accept checks the dealer and the entries
// in a fixed order (a dealer table held by another workstation is said so,
// and the account kept) and appends one etch row; after a save only the last
// name, VIN and etch code are cleared, so a run of contracts of one day,
// term and price needs only those three.
#include "frame/dealers/lookups.h"
#include "frame/forms/add_form.h"

#include <optional>
#include <string>

namespace vehicle {

class ADDETCH : public forms::ADDWINDOW {
public:
    explicit ADDETCH(QObject* owner, std::shared_ptr<rdd::DBSERVER> table = nullptr);
    static const forms::AddForm& Description();

    void INIT_VARS() override;
    void REINIT_VARS() override;
    bool PBACCEPT() { return Accept(); }
    void PBDONE() { EndWindow(); }
    // Whether no etch row holds this code, in the window's table's current
    // order; says so when one does. Nothing of the program asks it.
    bool GOOD_CODE(const std::string& code);

    bool VALIDATEDATA() override;
    // The dealer look-up of the account for the checks of one Accept: a
    // dealer table that could not be opened is told from an unknown account.
    frame::DealerAccount DealerLookup();
    // The dealer table could not be opened to look the account up.
    bool AccountPending() const { return accountPending_; }

protected:
    void BeforeWrite() override;

private:
    // The account and name of the dealer the window was opened for, looked
    // up; empty while the dealer table cannot be opened.
    void TakeAccount();
    long dealer_ = 0;
    bool accountPending_ = false;
    std::optional<frame::DealerAccount> lookup_;
};

}  // namespace vehicle
