#pragma once
// The add window: a form of unbound entry controls (the m-fields, named
// "M" + the table field they collect), ordered checks, and an Accept that
// appends one row to the window's table and keeps the window open for the
// next entry. Every add window is this one class given an AddForm: a short
// description of the instance. Instances that need more than the
// description holds subclass the window and override its hooks.
//
// The save: the checks in order (the first failure shows its message in an
// error box and puts the focus on its control); every number and date entry
// readable (else an error box says which cannot be read); a table object of its own
// opened shared (up to ten attempts; a failure shows the table's
// description); a new row appended and locked in one step (a failure shows
// the instance's lock text and leaves no row behind); the dealer number and
// the instance's fields written; Commit; the table object closed on every
// path; then the instance's reset and the focus for the next entry. A write
// or a Commit that the table refuses shows the table's description, removes
// the new row and keeps every entry as typed.
#include "gui/datadialog.h"
#include "gui/datawindow.h"

#include "rdd/dbserver.h"
#include "runtime/value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class AddWindowBase;

// One check of VALIDATEDATA.
struct Check {
    enum Kind {
        BlankText,  // the m-field is empty or blanks only
        EmptyDate,  // the m-field holds the empty date
        Zero,       // the m-field equals 0
        SumZero,    // the m-fields add up to 0 (in whole cents)
        Custom,     // `fails` says so
    };
    Kind kind;
    std::vector<std::string> fields;  // the m-field tested; a sum's m-fields
    std::string message;
    std::string focus;                // the control that gets the focus
    std::function<bool(AddWindowBase&)> fails = {};
    bool emptyOnFail = false;         // the tested m-field is emptied too
};

// The checks, each with its message; the focus goes to the tested field
// unless another control is named.
Check BlankText(std::string field, std::string message, std::string focus = {});
Check EmptyDate(std::string field, std::string message, std::string focus = {});
Check Zero(std::string field, std::string message, std::string focus = {});
Check SumZero(std::vector<std::string> fields, std::string message, std::string focus);
Check Custom(std::string field, std::function<bool(AddWindowBase&)> fails, std::string message,
             std::string focus = {}, bool emptyOnFail = false);

// One field written by the save.
struct Write {
    enum Kind {
        Trimmed,   // the m-field's text without leading and trailing blanks
        AsTyped,   // the m-field's value as the clerk typed it
        Constant,  // a fixed value
        Computed,  // a value of the window at the moment of saving
    };
    std::string field;  // the table field
    Kind kind;
    std::string from;   // the m-field (Trimmed, AsTyped)
    rt::Value value = {};
    std::function<rt::Value(AddWindowBase&)> compute = {};
};

Write Trimmed(std::string field, std::string mfield);
Write AsTyped(std::string field, std::string mfield);
Write Constant(std::string field, rt::Value value);
Write Computed(std::string field, std::function<rt::Value(AddWindowBase&)> compute);

// An m-field and the value INIT_VARS (or REINIT_VARS) gives it; without a
// value, the empty value of the control's type: "", the empty date, 0.
struct Start {
    Start(const char* f) : field(f) {}
    Start(std::string f, rt::Value v = {}) : field(std::move(f)), value(std::move(v)) {}
    std::string field;
    rt::Value value;
};

// A list box filled once, when the window is built, from every visible row
// of a table opened for that moment: each entry shows `displayField` and
// has `valueField` as its value. A table that cannot be opened gives an
// empty list. A drop-down box takes at most `textLimit` typed characters.
struct ListFill {
    const char* control;
    const char* tableClass;
    const char* valueField;
    const char* displayField;
    int textLimit = 0;
};

struct AddForm {
    const char* className;      // "NEW_DEALER"
    const char* templateName;   // "New_Dealer"
    const char* caption;        // window caption and hyperlabel caption
    const char* tableClass;     // the table the save appends to
    bool ownTable = true;       // the window keeps an object of the table class open
    bool enterMovesToNextField = true;
    const char* acceptMethod = "PBACCEPT";
    const char* closeMethod = "PBCANCEL";
    std::vector<Start> initVars;    // INIT_VARS, on opening and (without reinitVars) after a save
    std::vector<Start> reinitVars;  // REINIT_VARS after a save; empty: the window has none
    std::vector<Check> checks;
    bool writesDealerNumber = true;  // DLR_ID := CURRENT_DLR_ID before the fields
    std::vector<Write> writes;
    const char* focusAfterOpen = "";  // "" = POSTINIT leaves the focus
    const char* focusAfterSave = "";  // "" = the first entry control
    std::vector<std::string> readOnly;  // made read-only by POSTINIT
    std::vector<ListFill> lists;        // filled before POSTINIT
    const char* lockMessage;
};

// The shape's behaviour, on any data window kind.
class AddWindowBase {
public:
    AddWindowBase(gui::DATAWINDOW& window, const AddForm& form);
    virtual ~AddWindowBase() = default;

    const AddForm& Description() const { return form_; }
    gui::DATAWINDOW& Window() const { return window_; }

    // An m-field's value typed by its control's field spec ("", the empty
    // date or 0 when empty), and writing one.
    rt::Value Get(std::string_view mfield) const;
    void Put(std::string_view mfield, const rt::Value& value);
    void Focus(std::string_view control);

    virtual void INIT_VARS();
    virtual void REINIT_VARS();
    virtual bool VALIDATEDATA();
    // The save (the accept method): true when a row was written.
    virtual bool Accept();

protected:
    // POSTINIT's work: INIT_VARS, the read-only controls, the focus.
    void PostInit();
    // Fills the description's list boxes.
    void FillLists();
    // Before the append, with the table open: false stops the save (the
    // hook has said why). The dealer window takes its number here.
    virtual bool BeforeAppend(rdd::DBSERVER& /*table*/) { return true; }
    // Before the fields are written, with the new row locked.
    virtual void BeforeWrite() {}
    // After the row is committed and the table closed, before the reset.
    virtual void AfterSave() {}

private:
    bool Fails(const Check& check);
    bool WriteRow(rdd::DBSERVER& table);
    void FocusFirstEntry();
    gui::DATAWINDOW& window_;
    const AddForm& form_;
};

// The window classes: an add window is a data window, or a data dialog.
// A subclass that overrides a hook called by POSTINIT passes postInit false
// and calls POSTINIT() at the end of its own constructor.
template <class Frame>
class AddWindowOf : public Frame, public AddWindowBase {
public:
    AddWindowOf(QObject* owner, const AddForm& form, std::shared_ptr<rdd::DBSERVER> table = nullptr,
                bool postInit = true);
    void POSTINIT() override { PostInit(); }
};

using ADDWINDOW = AddWindowOf<gui::DATAWINDOW>;
using ADDDIALOG = AddWindowOf<gui::DATADIALOG>;

extern template class AddWindowOf<gui::DATAWINDOW>;
extern template class AddWindowOf<gui::DATADIALOG>;

// Registers a window class that is nothing but its description, so that
// the menu opens it by name.
struct AddRegistration {
    explicit AddRegistration(const AddForm& form, bool dialog = false);
};

}  // namespace forms
