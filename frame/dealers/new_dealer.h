#pragma once
// The dealer add window: an add window whose save gives the new dealer the
// next number of the dealer-number counter (taken under the counter's row
// lock before the dealer row is appended; a refusal uses no number) and
// confirms each added dealer.
#include "frame/forms/add_form.h"

namespace dealers {

class NEW_DEALER : public forms::ADDWINDOW {
public:
    explicit NEW_DEALER(QObject* owner, std::shared_ptr<rdd::DBSERVER> table = nullptr);
    static const forms::AddForm& Description();

    // The number the last save gave (0 before the first).
    long NewNumber() const { return number_; }

protected:
    bool BeforeAppend(rdd::DBSERVER& table) override;
    void AfterSave() override;

private:
    long number_ = 0;
};

}  // namespace dealers
