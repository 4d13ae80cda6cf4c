#pragma once
// The etch edit window: the etch contracts one row at a time, read-only
// until Edit; Accept writes the form back into the row under a verified
// row lock, Cancel brings the stored values back; first, previous, next
// and last (stopping at either end); Delete after a question; a search by
// etch code or by last name and VIN.
//
// The form and the row it shows always agree: a search that finds nothing
// (or has no key) goes back to the row shown before and shows it again;
// after a delete the previous visible row is shown, else the next, else an
// empty form; Accept and Delete with no current row do nothing; a delete
// that another user's lock refuses keeps the row and says why, and a
// contract that another user changed, deleted or packed away since the
// form showed it is not deleted (the form shows it as it is saved now, or
// its neighbour); Accept on a row that another user deleted meanwhile
// writes nothing, says so and shows its neighbour. Outside an edit or a
// search the form shows the contract as saved again whenever the window
// becomes the active one and after a save in another window (see
// DATAWINDOW::ShowSaved), so that Edit starts from it. In an edit, a save
// of the contract in another window of the program is taken as the
// contract shown: the fields the clerk changed keep the clerk's text, the
// others show the saved values, and Accept saves both; a contract deleted
// in another window is said so at Accept, and what the clerk typed stays
// on the screen until Cancel.
#include "gui/datawindow.h"
#include "rdd/dbserver.h"

#include "runtime/value.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vehicle {

// The last search kind: "C" by etch code, "N" by last name and VIN; "" before any.
extern std::string ETCHSEARCHMODE;

class EDITETCH : public gui::DATAWINDOW {
public:
    enum class State { View, Edit, Search };

    explicit EDITETCH(QObject* owner, std::shared_ptr<rdd::DBSERVER> table = nullptr);

    void POSTINIT() override;
    // The current row into the form, and the form into the current row.
    void ASSIGNVARS();
    bool ASSIGNDBFIELDS();

    void PBTOP();
    void PBPREVIOUS();
    void PBGOTONEXT();
    void PBBOTTOM();
    void PBEDIT();
    bool PBACCEPT();
    void PBCANCEL();
    void PBDELETE();
    void PBDONE() { EndWindow(); }
    void PBFINDBYCODE();
    void PDFINDVIN();
    void PBSEARCH();
    void HIDEBUTTONS();
    void RESTOREBUTTONS();

    // Kept with the class; nothing of the program calls them.
    void INIT_VARS();
    bool VALIDATEDATA();
    void FINDETCH();

    State CurrentState() const { return state_; }
    // An edit or a search: the form holds what the clerk types, not the row.
    bool InEdit() const override { return state_ != State::View; }
    // The key a search by name and VIN seeks: the last name blank-filled to
    // the field's 25 characters, then the VIN.
    static std::string NameVinKey(const std::string& lastName, const std::string& vin);

protected:
    // The contract as saved now; one deleted meanwhile gives its place to
    // its neighbour.
    void ShowSavedRow() override;
    void TakeSavedRow(const rdd::DBSERVER& committed) override;

private:
    bool OnRow() const;
    void Each(std::initializer_list<const char*> names, void (*op)(gui::CONTROL&));
    void ReadOnly(std::initializer_list<const char*> names, bool on);
    void Focus(const char* name);
    void EnterView();
    void Move(bool (gui::DATAWINDOW::*move)());
    void EnterSearch(const char* mode, std::initializer_list<const char*> keys,
                     std::initializer_list<const char*> findButtons);
    void ReturnToShownRow();
    void ShowNeighbour();  // after the row shown was deleted
    void TakeShownImage();

    rdd::RowImage shown_;  // the row the form shows, as read
    // In an edit: what the form showed of the row, as kLoaded lists it; a
    // field that still shows it is one the clerk has not changed.
    std::vector<rt::Value> unchanged_;
    bool deletedHere_ = false;  // in an edit: another window of the program deleted the row
    State state_ = State::View;
    long shownRow_ = 0;  // the row shown when the search began (0: none)
};

}  // namespace vehicle
