#include "vehicle/contract_window.h"

#include "gui/controls.h"
#include "gui/registry.h"
#include "tables/registry.h"

namespace vehicle {
namespace {

// An entry field without a field spec takes at most as many characters as
// the text field that the save writes it into holds, so that nothing typed
// is cut when it is stored.
void FitTextsToFields(gui::WINDOW& window, const forms::AddForm& form) {
    const tables::TableDef* table = tables::FindTable(form.tableClass);
    if (!table) return;
    for (const forms::Write& w : form.writes) {
        auto* edit = window.ControlAs<gui::SINGLELINEEDIT>(w.from);
        if (!edit || edit->FieldSpec()) continue;
        for (const tables::FieldDef& f : table->fields)
            if (w.field == f.symbol && f.type == 'C') edit->TextLimit(f.length);
    }
}

}  // namespace

template <class Frame>
ContractWindowOf<Frame>::ContractWindowOf(QObject* owner, const forms::AddForm& form,
                                          std::shared_ptr<rdd::DBSERVER> table)
    : forms::AddWindowOf<Frame>(owner, form, std::move(table), false) {
    FitTextsToFields(*this, form);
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
