#include "vehicle/contract_window.h"

#include "vehicle/number_entry.h"

#include "gui/registry.h"

namespace vehicle {

template <class Frame>
ContractWindowOf<Frame>::ContractWindowOf(QObject* owner, const forms::AddForm& form,
                                          std::shared_ptr<rdd::DBSERVER> table)
    : forms::AddWindowOf<Frame>(owner, form, std::move(table), false) {
    FitNumbersToFields(*this);
    this->POSTINIT();
}

template class ContractWindowOf<gui::DATAWINDOW>;
template class ContractWindowOf<gui::DATADIALOG>;

ContractRegistration::ContractRegistration(const forms::AddForm& form, bool dialog) {
    const forms::AddForm* f = &form;
    if (dialog)
        gui::RegisterWindowClass(form.className,
                                 [f](gui::WINDOW* owner) -> gui::WINDOW* { return new CONTRACTDIALOG(owner, *f); });
    else
        gui::RegisterWindowClass(form.className,
                                 [f](gui::WINDOW* owner) -> gui::WINDOW* { return new CONTRACTWINDOW(owner, *f); });
}

}  // namespace vehicle
