/*
 * Runs the add window that an AddForm describes: the constructor creates it, fills its lists and
 * starts its entries, and Accept turns the entries into one table row. Accept goes through
 * VALIDATEDATA, BeforeAppend, the append, BeforeWrite, WriteRow and AfterSave in that order, and a
 * stop on the way returns false before the entries are reset. AddWindowBase reaches the controls
 * through window_, which AddWindowOf binds to itself, so both window kinds share one behaviour.
 * The description is held by reference and must outlive the window.
 */
#include "frame/forms/add_form.h"

#include "frame/forms/readable_entries.h"
#include "frame/forms/table_open.h"
#include "frame/locks.h"
#include "frame/msgbox.h"
#include "frame/session.h"

#include "gui/controls.h"
#include "gui/registry.h"
#include "tables/registry.h"

#include <cmath>

namespace forms {

// These factories fill Check by position, so the order of its members matters: message and focus
// are both strings, and swapping them in the struct would still compile.
Check BlankText(std::string field, std::string message, std::string focus) {
    return {Check::BlankText, {std::move(field)}, std::move(message), std::move(focus)};
}
Check EmptyDate(std::string field, std::string message, std::string focus) {
    return {Check::EmptyDate, {std::move(field)}, std::move(message), std::move(focus)};
}
Check Zero(std::string field, std::string message, std::string focus) {
    return {Check::Zero, {std::move(field)}, std::move(message), std::move(focus)};
}
Check SumZero(std::vector<std::string> fields, std::string message, std::string focus) {
    return {Check::SumZero, std::move(fields), std::move(message), std::move(focus)};
}
Check Custom(std::string field, std::function<bool(AddWindowBase&)> fails, std::string message, std::string focus,
             bool emptyOnFail) {
    return {Check::Custom, {std::move(field)}, std::move(message), std::move(focus), std::move(fails), emptyOnFail};
}

Write Trimmed(std::string field, std::string mfield) { return {std::move(field), Write::Trimmed, std::move(mfield)}; }
Write AsTyped(std::string field, std::string mfield) { return {std::move(field), Write::AsTyped, std::move(mfield)}; }
Write Constant(std::string field, rt::Value value) { return {std::move(field), Write::Constant, {}, std::move(value)}; }
Write Computed(std::string field, std::function<rt::Value(AddWindowBase&)> compute) {
    return {std::move(field), Write::Computed, {}, {}, std::move(compute)};
}

namespace {

// The empty value of a control's type, as INIT_VARS puts it.
rt::Value EmptyValue(const gui::CONTROL* control) {
    // A missing control or field spec counts as type 'C' and gives empty text. A number keeps the
    // decimals of its spec, so two decimals give 0.00.
    const rdd::FIELDSPEC* spec = control ? control->FieldSpec().get() : nullptr;
    switch (spec ? spec->ValType() : 'C') {
    case 'N': return rt::Value::Decimal(0, spec->Decimals());
    case 'D': return rt::Value(rt::Date());
    case 'L': return rt::Value(false);
    default: return rt::Value(std::string());
    }
}

// Marks a row that the save appended but could not fill, so that no blank
// or half-written row stays visible. Only a row past the `rowsBefore` rows
// that the table held before the append is touched.
void DiscardNewRow(rdd::DBSERVER& table, long rowsBefore) {
    // With 120 rows before the append, row 121 is deleted, but a refused append that leaves row
    // 120 current deletes nothing.
    if (table.Eof() || table.RecNo() <= rowsBefore) return;
    table.Delete();
    table.Commit();
}

}  // namespace

AddWindowBase::AddWindowBase(gui::DATAWINDOW& window, const AddForm& form) : window_(window), form_(form) {}

rt::Value AddWindowBase::Get(std::string_view mfield) const { return window_.FieldGet(mfield); }

void AddWindowBase::Put(std::string_view mfield, const rt::Value& value) { window_.FieldPut(mfield, value); }

void AddWindowBase::Focus(std::string_view control) {
    if (gui::CONTROL* c = window_.Control(control)) c->SetFocus();
}

void AddWindowBase::FocusFirstEntry() {
    for (const auto& c : window_.Controls()) {
        auto* edit = dynamic_cast<gui::SINGLELINEEDIT*>(c.get());
        if (edit && edit->IsVisible() && edit->IsEnabled() && !edit->IsReadOnly()) {
            edit->SetFocus();
            return;
        }
    }
}

void AddWindowBase::INIT_VARS() {
    for (const Start& s : form_.initVars) Put(s.field, s.value.IsNil() ? EmptyValue(window_.Control(s.field)) : s.value);
}

void AddWindowBase::REINIT_VARS() {
    for (const Start& s : form_.reinitVars)
        Put(s.field, s.value.IsNil() ? EmptyValue(window_.Control(s.field)) : s.value);
}

void AddWindowBase::PostInit() {
    INIT_VARS();
    for (const std::string& name : form_.readOnly)
        if (auto* edit = window_.ControlAs<gui::SINGLELINEEDIT>(name)) edit->ReadOnly(true);
    // Tests the first character, so "" means no focus change; the pointer itself must not be null.
    if (*form_.focusAfterOpen) Focus(form_.focusAfterOpen);
}

void AddWindowBase::FillLists() {
    for (const ListFill& l : form_.lists) {
        auto* box = window_.ControlAs<gui::COMBOBOXEX>(l.control);
        if (!box) continue;
        std::unique_ptr<rdd::DBSERVER> table = tables::MakeTable(l.tableClass);
        // A table that is missing or reports a status still gets its box filled, with nothing, and
        // the text limit below applies either way.
        if (table && !table->Status()) box->FillUsing(*table, l.valueField, l.displayField);
        else box->FillUsing({});
        if (table) table->Close();
        if (l.textLimit > 0) box->TextLimit(l.textLimit);
    }
}

bool AddWindowBase::Fails(const Check& c) {
    switch (c.kind) {
    case Check::BlankText: return rt::Trim(Get(c.fields.front()).ToString()).empty();
    case Check::EmptyDate: return Get(c.fields.front()).AsDate().IsEmpty();
    // An exact comparison: 0.004 is not zero here, though SumZero would round it to 0 cents.
    case Check::Zero: return Get(c.fields.front()).AsNumber() == 0;
    case Check::SumZero: {
        // In whole cents, so that amounts that cancel out are seen as 0
        // whatever binary fractions their sum would leave.
        long long cents = 0;
        // Each amount is rounded by itself before adding: 0.10, 0.20 and -0.30 give 10 + 20 - 30 =
        // 0, where the binary sum would leave a tiny remainder.
        for (const std::string& f : c.fields) cents += std::llround(Get(f).AsNumber() * 100);
        return cents == 0;
    }
    // A Custom check without a function passes.
    case Check::Custom: return c.fails && c.fails(*this);
    }
    return false;
}

bool AddWindowBase::VALIDATEDATA() {
    for (const Check& c : form_.checks) {
        if (!Fails(c)) continue;
        frame::MYERRORBOX(c.message);
        // Only the first field is emptied, and only after the message is closed, so the clerk sees
        // the refused entry while reading it.
        if (c.emptyOnFail) Put(c.fields.front(), EmptyValue(window_.Control(c.fields.front())));
        Focus(c.focus.empty() ? c.fields.front() : c.focus);
        return false;
    }
    return true;
}

bool AddWindowBase::WriteRow(rdd::DBSERVER& table) {
    bool ok = true;
    if (form_.writesDealerNumber) ok = table.FieldPut("DLR_ID", rt::Value(frame::CURRENT_DLR_ID));
    // Stops at the first refused field, and Commit runs only when every field was taken. On false
    // the new row is still there, and Accept discards it. A Computed write must have its function,
    // since calling an empty one throws.
    for (const Write& w : form_.writes) {
        if (!ok) break;
        rt::Value value;
        switch (w.kind) {
        case Write::Trimmed: value = rt::Trim(Get(w.from).ToString()); break;
        case Write::AsTyped: value = Get(w.from); break;
        case Write::Constant: value = w.value; break;
        case Write::Computed: value = w.compute(*this); break;
        }
        ok = table.FieldPut(w.field, value);
    }
    return ok && table.Commit();
}

bool AddWindowBase::Accept() {
    // The checks read what cannot be read as empty (0, the empty date); an
    // entry that no check covers is refused here rather than stored so.
    if (!VALIDATEDATA() || !EntriesReadable(window_)) return false;
    std::unique_ptr<rdd::DBSERVER> table = OpenTable(form_.tableClass, true);
    if (!table) return false;
    if (table->Status()) {
        frame::MYINFOBOX(StatusText(*table));
        return false;
    }
    // Closed on every path below.
    struct Closer {
        // Declared after `table`, the closer is destroyed before it, so the reference is still
        // valid when Close runs.
        rdd::DBSERVER& t;
        ~Closer() { t.Close(); }
    } closer{*table};
    if (!BeforeAppend(*table)) return false;
    // Append makes the new row current and holds its lock in one step: a
    // refused append adds no row, or leaves the row it added current (its
    // index entry could not be written), and then that row is discarded.
    const long rowsBefore = table->RecCount();
    // The row count must be read before this line, since DiscardNewRow uses it to tell the new row
    // from the existing ones. The lock below is tried only if the append succeeded.
    const bool appended = table->Append();
    if (!appended || !frame::RECORDLOCK(*table, 3)) {
        DiscardNewRow(*table, rowsBefore);
        frame::MYINFOBOX(form_.lockMessage);
        return false;
    }
    BeforeWrite();
    if (!WriteRow(*table)) {
        // The text is read before the discard, whose Delete and Commit work on the same table and
        // could replace its status.
        const std::string why = StatusText(*table);
        DiscardNewRow(*table, rowsBefore);
        frame::MYINFOBOX(why);
        return false;
    }
    // Closed here rather than at the end of the scope, so that a message box shown by AfterSave
    // does not keep the table open while it waits for the clerk.
    table->Close();
    AfterSave();
    // An m-field that the chosen list leaves out keeps its entry for the next row.
    if (form_.reinitVars.empty()) INIT_VARS();
    else REINIT_VARS();
    if (*form_.focusAfterSave) Focus(form_.focusAfterSave);
    else FocusFirstEntry();
    return true;
}

template <class Frame>
AddWindowOf<Frame>::AddWindowOf(QObject* owner, const AddForm& form, std::shared_ptr<rdd::DBSERVER> table,
                                bool postInit)
    : Frame(owner), AddWindowBase(static_cast<gui::DATAWINDOW&>(*this), form) {
    this->SetName(form.className);
    this->PREINIT();
    this->Create(form.templateName);
    this->Caption(form.caption);
    this->HyperLabel(gui::HYPERLABEL(form.className, form.caption));
    this->EnterMovesToNextField(form.enterMovesToNextField);
    // A table passed by the caller wins over ownTable. With neither, the window has no table of
    // its own, and Accept still works because it opens one for each save.
    if (!table && form.ownTable) table = tables::MakeTable(form.tableClass);
    if (table) this->Use(std::move(table));
    FillLists();
    // Accept is virtual and runs only when the method is called, after construction, so a
    // subclass's override is the one used.
    this->RegisterMethod(form.acceptMethod, [this] { Accept(); });
    this->RegisterMethod(form.closeMethod, [this] { this->EndWindow(); });
    // During this constructor a virtual call does not reach a subclass, which is why such a
    // subclass passes false and calls POSTINIT itself.
    if (postInit) POSTINIT();
}

// The constructor's body is visible only here, so a further window kind needs its own
// instantiation line to link.
template class AddWindowOf<gui::DATAWINDOW>;
template class AddWindowOf<gui::DATADIALOG>;

AddRegistration::AddRegistration(const AddForm& form, bool dialog) {
    // The lambdas keep this pointer and use it whenever a window is opened later, so the form must
    // be a long-lived object, not a temporary.
    const AddForm* f = &form;
    if (dialog)
        gui::RegisterWindowClass(form.className, [f](gui::WINDOW* owner) -> gui::WINDOW* { return new ADDDIALOG(owner, *f); });
    else
        gui::RegisterWindowClass(form.className, [f](gui::WINDOW* owner) -> gui::WINDOW* { return new ADDWINDOW(owner, *f); });
}

}  // namespace forms
