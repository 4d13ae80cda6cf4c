#include "vehicle/editetch.h"

#include "frame/dealers/lookups.h"
#include "frame/forms/readable_entries.h"
#include "frame/forms/table_open.h"
#include "frame/locks.h"
#include "frame/msgbox.h"
#include "frame/navbitmaps.h"

#include "gui/controls.h"
#include "gui/fieldwrite.h"
#include "gui/registry.h"
#include "gui/seams.h"
#include "rdd/dbserver.h"
#include "runtime/settings.h"
#include "tables/etch.h"

namespace vehicle {

std::string ETCHSEARCHMODE;

namespace {

const gui::ClassRegistration<EDITETCH> registration("EDITETCH");

struct Var {
    const char* mfield;
    const char* field;
};

// What the form shows of the row (besides the status "A" and the dealer's name).
constexpr Var kLoaded[] = {
    {"METCH_ID", "ETCH_ID"}, {"MAPP_DTE", "APP_DTE"}, {"MLNAME", "LNAME"}, {"MVIN", "VIN"},
    {"METCH_CDE", "ETCH_CDE"}, {"MAMT_DUE", "AMT_DUE"}, {"MTERM", "TERM"}, {"MFNAME", "FNAME"},
    {"MDLR_ID", "DLR_ID"},
};
// What Accept writes, in this order: the nine data fields.
constexpr Var kWritten[] = {
    {"METCH_ID", "ETCH_ID"}, {"MAPP_DTE", "APP_DTE"}, {"MVIN", "VIN"}, {"MFNAME", "FNAME"},
    {"MLNAME", "LNAME"}, {"METCH_CDE", "ETCH_CDE"}, {"MAMT_DUE", "AMT_DUE"}, {"ME_STATUS", "E_STATUS"},
    {"MTERM", "TERM"},
};

constexpr int kNameWidth = 25;  // LNAME, as the name-and-VIN index holds it

constexpr const char* kRowGone = "This contract has been deleted by another user. Your changes were not saved.";
constexpr const char* kDeletedHere =
    "This contract was deleted in another window, so your changes could not be saved. "
    "What you typed stays on the screen until you press Cancel.";
constexpr const char* kChangedNotDeleted =
    "This contract was changed or deleted by another user after it was shown, so it was not deleted. "
    "The window now shows the contract as it is saved.";
constexpr const char* kChangedNotSaved =
    "This contract was changed by another user after it was shown, so your changes were not saved. "
    "The window now shows the contract as it is saved.";

namespace op {
void Show(gui::CONTROL& c) { c.Show(); }
void Hide(gui::CONTROL& c) { c.Hide(); }
void Enable(gui::CONTROL& c) { c.Enable(); }
void Disable(gui::CONTROL& c) { c.Disable(); }
}  // namespace op

#define NAV "PBTOP", "PBPREVIOUS", "PBGOTONEXT", "PBBOTTOM"
#define NINE_FIELDS "METCH_ID", "MAPP_DTE", "MVIN", "MFNAME", "MLNAME", "METCH_CDE", "MAMT_DUE", "ME_STATUS", "MTERM"
#define EIGHT_FIELDS "METCH_ID", "MAPP_DTE", "MVIN", "MFNAME", "MLNAME", "METCH_CDE", "MAMT_DUE", "ME_STATUS"

// The empty reading of a value: blank text, the empty date, 0.
bool IsEmpty(const rt::Value& v) {
    switch (v.kind()) {
    case rt::Value::Kind::Number: return v.AsNumber() == 0;
    case rt::Value::Kind::Date: return v.AsDate().IsEmpty();
    default: return rt::Trim(v.ToString()).empty();
    }
}

}  // namespace

EDITETCH::EDITETCH(QObject* owner, std::shared_ptr<rdd::DBSERVER> table) : DATAWINDOW(owner) {
    SetName("EDITETCH");
    PREINIT();
    Create("EditEtch");
    Caption("Edit Etch Information");
    HyperLabel(gui::HYPERLABEL("EDITETCH", "Edit Etch Information"));
    EnterMovesToNextField(true);
    const std::pair<const char*, void (EDITETCH::*)()> methods[] = {
        {"PBTOP", &EDITETCH::PBTOP},           {"PBPREVIOUS", &EDITETCH::PBPREVIOUS},
        {"PBGOTONEXT", &EDITETCH::PBGOTONEXT}, {"PBBOTTOM", &EDITETCH::PBBOTTOM},
        {"PBEDIT", &EDITETCH::PBEDIT},         {"PBCANCEL", &EDITETCH::PBCANCEL},
        {"PBDELETE", &EDITETCH::PBDELETE},     {"PBDONE", &EDITETCH::PBDONE},
        {"PBFINDBYCODE", &EDITETCH::PBFINDBYCODE}, {"PDFINDVIN", &EDITETCH::PDFINDVIN},
        {"PBSEARCH", &EDITETCH::PBSEARCH},
    };
    for (const auto& [name, method] : methods) RegisterMethod(name, [this, m = method] { (this->*m)(); });
    RegisterMethod("PBACCEPT", [this] { PBACCEPT(); });
    const std::pair<const char*, gui::BITMAP> pictures[] = {
        {"PBTOP", frame::GOTOTOP()}, {"PBPREVIOUS", frame::GOTOPREVIOUS()},
        {"PBGOTONEXT", frame::GOTONEXT()}, {"PBBOTTOM", frame::GOTOEND()},
    };
    for (const auto& [name, picture] : pictures)
        if (auto* button = ControlAs<gui::PUSHBUTTON>(name)) button->Image(picture);
    Use(table ? std::move(table) : std::make_shared<tables::ETCH>());
    POSTINIT();
}

void EDITETCH::POSTINIT() {
    if (Server() && Server()->Status()) frame::MYINFOBOX(forms::StatusText(*Server()));
    Each({"PBCANCEL"}, op::Disable);
    Each({"PBCANCEL", "PBSEARCH"}, op::Hide);
    ASSIGNVARS();
    ReadOnly({NINE_FIELDS}, true);
    state_ = State::View;
}

bool EDITETCH::OnRow() const { return Server() && Server()->Used() && !Server()->Eof(); }

void EDITETCH::Each(std::initializer_list<const char*> names, void (*op)(gui::CONTROL&)) {
    for (const char* name : names)
        if (gui::CONTROL* c = Control(name)) op(*c);
}

void EDITETCH::ReadOnly(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (auto* edit = ControlAs<gui::SINGLELINEEDIT>(name)) edit->ReadOnly(on);
}

void EDITETCH::Focus(const char* name) {
    if (gui::CONTROL* c = Control(name)) c->SetFocus();
}

void EDITETCH::ASSIGNVARS() {
    if (!OnRow()) {
        for (const Var& v : kLoaded) FieldPut(v.mfield, rt::Value());
        FieldPut("ME_STATUS", rt::Value());
        FieldPut("MDEALER_NAME", rt::Value());
        shown_ = {};
        return;
    }
    const rdd::DBSERVER& table = *Server();
    TakeShownImage();
    for (const Var& v : kLoaded) FieldPut(v.mfield, table.FieldGet(v.field));
    FieldPut("ME_STATUS", rt::Value("A"));
    FieldPut("MDEALER_NAME", rt::Value(frame::DEALER_NAME(table.FieldGet("ETCH_ID").AsText())));
}

void EDITETCH::TakeShownImage() { shown_ = OnRow() ? Server()->Image() : rdd::RowImage{}; }

bool EDITETCH::ASSIGNDBFIELDS() {
    rdd::DBSERVER& table = *Server();
    std::vector<rt::Value> before;
    for (const Var& v : kWritten) before.push_back(table.FieldGet(v.field));
    for (const Var& v : kWritten) {
        if (table.FieldPut(v.field, FieldGet(v.mfield))) continue;
        // The table refused a value: the row keeps what it held.
        const std::string why = forms::StatusText(table);
        for (size_t i = 0; i < before.size(); ++i) table.FieldPut(kWritten[i].field, before[i]);
        frame::MYINFOBOX(why);
        return false;
    }
    return true;
}

// ---- navigation ----

// Moves in the view state only, and stops on the last row rather than past it.
void EDITETCH::Move(bool (gui::DATAWINDOW::*move)()) {
    if (state_ != State::View) return;
    (this->*move)();
    if (Server() && Server()->Eof()) GoBottom();
    ASSIGNVARS();
}

void EDITETCH::PBTOP() { Move(&DATAWINDOW::GoTop); }
void EDITETCH::PBPREVIOUS() { Move(&DATAWINDOW::SkipPrevious); }  // stays on the first row at the top
void EDITETCH::PBGOTONEXT() { Move(&DATAWINDOW::SkipNext); }
void EDITETCH::PBBOTTOM() { Move(&DATAWINDOW::GoBottom); }

// ---- edit, accept, cancel ----

void EDITETCH::PBEDIT() {
    if (state_ != State::View) return;
    Each({"PBACCEPT", "PBCANCEL"}, op::Show);
    Each({"PBCANCEL"}, op::Enable);
    Each({"PBDONE", "PBDELETE"}, op::Disable);
    Each({"PBDONE", "PBEDIT", "PBDELETE", "PBSEARCH", "PBFINDBYCODE", "PDFINDVIN"}, op::Hide);
    Each({NAV}, op::Disable);
    ReadOnly({"METCH_ID"}, true);
    ReadOnly({"MAPP_DTE", "MVIN", "MFNAME", "MLNAME", "METCH_CDE", "MAMT_DUE", "ME_STATUS", "MTERM"}, false);
    Focus("MAPP_DTE");
    unchanged_.clear();
    for (const Var& v : kLoaded) unchanged_.push_back(FieldGet(v.mfield));
    deletedHere_ = false;
    state_ = State::Edit;
}

void EDITETCH::TakeSavedRow(const rdd::DBSERVER& committed) {
    if (state_ != State::Edit || shown_.recno <= 0 || committed.Eof() || committed.RecNo() != shown_.recno) return;
    // Deleted too: Accept then finds the contract as the program left it
    // and says it was deleted in another window.
    shown_ = committed.Image();
    deletedHere_ = committed.Deleted();
    if (deletedHere_) return;
    for (size_t i = 0; i < std::size(kLoaded); ++i) {
        const Var& v = kLoaded[i];
        if (!(FieldGet(v.mfield) == unchanged_[i])) continue;  // the clerk's text stays
        FieldPut(v.mfield, committed.FieldGet(v.field));
        unchanged_[i] = FieldGet(v.mfield);
    }
    FieldPut("MDEALER_NAME", rt::Value(frame::DEALER_NAME(committed.FieldGet("ETCH_ID").AsText())));
    Repaint();
}

void EDITETCH::EnterView() {
    ReadOnly({NINE_FIELDS}, true);
    Each({"PBDONE", "PBEDIT", "PBDELETE", NAV}, op::Enable);
    Each({"PBDONE", "PBEDIT", "PBDELETE"}, op::Show);
    Each({"PBCANCEL"}, op::Hide);
    Each({"PBCANCEL"}, op::Disable);
    state_ = State::View;
}

bool EDITETCH::PBACCEPT() {
    if (state_ == State::Search || !OnRow() || !forms::EntriesReadable(*this)) return false;
    rdd::DBSERVER& table = *Server();
    if (!frame::RECORDLOCKVERIFY(table, 3)) {
        frame::MYERRORBOX("Record NOT locked");
        return false;
    }
    if (deletedHere_ && OnRow() && table.Deleted() && table.StillHolds(shown_)) {
        // Deleted in another window of the program (the form took the
        // row as it left it): nothing is written, and the form keeps what
        // the clerk typed.
        table.Unlock();
        frame::MYERRORBOX(kDeletedHere);
        return false;
    }
    if (!OnRow() || table.Deleted()) {
        // Another user deleted the row while it was shown: nothing is
        // written into it, and the form moves to its neighbour.
        table.Unlock();
        frame::MYERRORBOX(kRowGone);
        EnterView();
        ShowNeighbour();
        Focus("MAPP_DTE");
        return false;
    }
    if (!table.StillHolds(shown_)) {
        // Another user changed the contract, or a pack put another one at
        // its row: writing the form over it would lose what they saved.
        table.Unlock();
        frame::MYERRORBOX(kChangedNotSaved);
        EnterView();
        ASSIGNVARS();
        Focus("MAPP_DTE");
        Repaint();
        return false;
    }
    bool saved = ASSIGNDBFIELDS();
    // The row reaches the file before its lock is released.
    if (saved && !table.Commit()) {
        frame::MYINFOBOX(forms::StatusText(table));
        saved = false;
    }
    table.Unlock(table.RecNo());
    if (!saved) return false;
    TakeShownImage();  // the form shows what was written
    EnterView();
    Focus("MAPP_DTE");
    Repaint();
    return true;
}

void EDITETCH::PBCANCEL() {
    if (state_ != State::Edit) return;
    EnterView();
    // The contract as saved now (its neighbour when it was deleted).
    if (OnRow()) Server()->Skip(0);
    ShowSavedRow();
    Focus("MAPP_DTE");
}

// ---- delete ----

void EDITETCH::PBDELETE() {
    if (state_ != State::View || !OnRow()) return;
    rt::SetDeleted(true);
    if (frame::MYASKNY("This will delete This Contract. Do you want to continue?") != gui::IDYES) return;
    rdd::DBSERVER& table = *Server();
    // Only the contract shown, while it still holds all that was read of it.
    switch (gui::DeleteShownRow(table, shown_)) {
    case gui::RowWrite::Written: ShowNeighbour(); return;
    case gui::RowWrite::Refused:
        // Another user holds the row (or the file refused the write): it stays.
        frame::MYINFOBOX(forms::StatusText(table));
        return;
    case gui::RowWrite::RowChanged:
        frame::MYERRORBOX(kChangedNotDeleted);
        // The row as read again, or its neighbour when it is gone.
        if (OnRow() && !(table.Deleted() && rt::settings().deleted)) {
            ASSIGNVARS();
            Repaint();
        } else {
            ShowNeighbour();
        }
        return;
    }
}

void EDITETCH::ShowSavedRow() {
    if (RowHidden()) return ShowNeighbour();
    ASSIGNVARS();
    Repaint();
}

void EDITETCH::ShowNeighbour() {
    SkipPrevious();  // the row before, else (at the top) the first one after, else none
    ASSIGNVARS();
    Repaint();
}

// ---- search ----

std::string EDITETCH::NameVinKey(const std::string& lastName, const std::string& vin) {
    std::string key = lastName;
    if (key.size() < kNameWidth) key.append(kNameWidth - key.size(), ' ');
    return key + vin;
}

void EDITETCH::HIDEBUTTONS() {
    Each({"PBEDIT", "PBDONE", "PBACCEPT", "PBDELETE", "PBSEARCH", "PDFINDVIN"}, op::Hide);
    Each({NAV}, op::Disable);
    Each({EIGHT_FIELDS}, op::Disable);
}

void EDITETCH::RESTOREBUTTONS() {
    Each({"PBEDIT", "PBDONE", "PBACCEPT", "PBDELETE", "PBFINDBYCODE", "PDFINDVIN"}, op::Show);
    Each({NAV}, op::Enable);
    Each({EIGHT_FIELDS}, op::Enable);
}

void EDITETCH::EnterSearch(const char* mode, std::initializer_list<const char*> keys,
                           std::initializer_list<const char*> findButtons) {
    if (state_ != State::View) return;
    ETCHSEARCHMODE = mode;
    shownRow_ = OnRow() ? Server()->RecNo() : 0;
    HIDEBUTTONS();
    Each({"PBSEARCH"}, op::Show);
    Each(findButtons, op::Hide);
    Each(keys, op::Enable);
    ReadOnly(keys, false);
    Focus(*keys.begin());
    // The keys shown are those of the row on screen: the clerk types the
    // sought ones over them.
    for (const char* key : keys)
        if (auto* edit = ControlAs<gui::SINGLELINEEDIT>(key)) edit->SelectAll();
    state_ = State::Search;
}

void EDITETCH::PBFINDBYCODE() { EnterSearch("C", {"METCH_CDE"}, {"PBFINDBYCODE"}); }
void EDITETCH::PDFINDVIN() { EnterSearch("N", {"MLNAME", "MVIN"}, {"PBFINDBYCODE", "PDFINDVIN"}); }

void EDITETCH::ReturnToShownRow() {
    if (Server()) Server()->GoTo(shownRow_);
    ASSIGNVARS();
}

void EDITETCH::PBSEARCH() {
    if (state_ != State::Search) return;
    rdd::DBSERVER* table = Server();
    const char* order = nullptr;
    std::string key;
    if (ETCHSEARCHMODE == "C") {
        order = "EtchCode";
        key = FieldGet("METCH_CDE").ToString();
    } else if (ETCHSEARCHMODE == "N") {
        order = "E_NamVin";
        key = NameVinKey(FieldGet("MLNAME").ToString(), FieldGet("MVIN").ToString());
    }
    bool found = false;
    if (table && order && !rt::Trim(key).empty()) {
        table->SetOrder(order);
        found = table->Seek(rt::Value(key), true);
        if (!found) frame::MYERRORBOX("The Record: " + rt::RTrim(key) + " is not in This File");
    }
    if (table) table->SetOrder("Etch_dte");
    if (found) ASSIGNVARS();
    else ReturnToShownRow();
    ReadOnly({"METCH_CDE", "MLNAME", "MVIN"}, true);
    Repaint();
    RESTOREBUTTONS();
    Each({"PBSEARCH"}, op::Hide);
    state_ = State::View;
}

// ---- kept with the class, called by nothing ----

void EDITETCH::INIT_VARS() {
    for (const char* name : {"MDLR_ID", "MAMT_DUE", "MTERM"}) FieldPut(name, rt::Value(0));
    for (const char* name : {"METCH_ID", "MAPP_DTE", "MFNAME", "MLNAME", "MVIN", "METCH_CDE", "ME_STATUS"})
        FieldPut(name, rt::Value());
}

bool EDITETCH::VALIDATEDATA() {
    static constexpr std::pair<const char*, const char*> kChecks[] = {
        {"METCH_ID", "You must enter an Dealer Number"},
        {"MAPP_DTE", "Must enter a Date!"},
        {"MLNAME", "Customer Name needs to be filled in!"},
        {"MVIN", "You must enter an VIN Number"},
        {"METCH_CDE", "You must enter an Etch Code"},
        {"MAMT_DUE", "Amount Due Can't be Zero"},
        {"ME_STATUS", "You must enter an Status Code"},
    };
    for (const auto& [field, message] : kChecks) {
        if (!IsEmpty(FieldGet(field))) continue;
        frame::MYERRORBOX(message);
        Focus(field);
        return false;
    }
    return true;
}

void EDITETCH::FINDETCH() {
    const std::string code = rt::RTrim(FieldGet("METCH_CDE").ToString());
    if (code.empty()) {
        frame::MYERRORBOX("ETCH Code is not Valid");
        return;
    }
    rdd::DBSERVER* table = Server();
    if (!table) return;
    // The found row is not shown, so the window stays on the row it shows.
    const long shown = OnRow() ? table->RecNo() : 0;
    const bool found = table->Seek(rt::Value(code), true);
    table->GoTo(shown);
    if (!found) frame::MYERRORBOX("ETCH Code: " + code + " is not in ETCH Table");
}

}  // namespace vehicle
