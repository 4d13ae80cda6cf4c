#pragma once
// The add windows of the vehicle products: the add shape's window (a data
// window, or a data dialog) whose entries without a field spec take no more
// characters than the field they are stored in. A product registers its add window by its class name
// with ContractRegistration and its edit window with the browse shape's
// registration.
#include "frame/forms/add_form.h"

namespace vehicle {

template <class Frame>
class ContractWindowOf : public forms::AddWindowOf<Frame> {
public:
    ContractWindowOf(QObject* owner, const forms::AddForm& form, std::shared_ptr<rdd::DBSERVER> table = nullptr);
};

using CONTRACTWINDOW = ContractWindowOf<gui::DATAWINDOW>;
using CONTRACTDIALOG = ContractWindowOf<gui::DATADIALOG>;

extern template class ContractWindowOf<gui::DATAWINDOW>;
extern template class ContractWindowOf<gui::DATADIALOG>;

struct ContractRegistration {
    explicit ContractRegistration(const forms::AddForm& form, bool dialog = false);
};

}  // namespace vehicle
