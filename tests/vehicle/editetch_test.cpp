// The etch edit window: one row at a time, read-only until Edit; Accept
// under a verified row lock, Cancel; first, previous, next and last with
// their ends; the search by etch code and by last name and VIN, its keys
// typed over the values shown; a date typed right after Edit; Delete
// after its question; and what it offers in each state.
#include "etch_fixture.h"

#include "vehicle/editetch.h"

#include "gui/controls.h"
#include "tables/etch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace vehicletest {
namespace {

constexpr int kEditEtch = 24872;  // Edit, "Etch Policy -New AFI"
const rt::Date kDay = rt::Date::FromYmd(2006, 3, 7);

// Offered() lists names in this order, so the expected strings further down must follow it.
const char* const kButtons[] = {"PBACCEPT", "PBCANCEL", "PBEDIT", "PBDELETE", "PBDONE",
                                "PBSEARCH", "PBFINDBYCODE", "PDFINDVIN"};
const char* const kNav[] = {"PBTOP", "PBPREVIOUS", "PBGOTONEXT", "PBBOTTOM"};
// METCH_ID is in no expected Writable() string; it is listed here so that a test fails if the
// account ever becomes editable.
const char* const kDataFields[] = {"METCH_ID", "MAPP_DTE", "MVIN", "MLNAME", "METCH_CDE", "MAMT_DUE", "MTERM"};

// Builds a row with defaults that tests rely on: the status "X" differs from the "A" that Accept
// writes, so a rewritten row can be told from an untouched one. The account also goes into fname,
// so "AB12" gives "AB12_372006".
EtchRow Row(const char* name, const char* vin, const char* code, const char* account = "AB12") {
    return EtchRow{.dealer = kBayside, .account = account, .fname = std::string(account) + "_372006",
                   .lname = name, .vin = vin, .code = code, .status = "X", .date = kDay, .amount = 99.5,
                   .term = 2, .commissionPaid = true};
}

// Common ground of the window's tests. AddRows comes before Open, because the window shows the
// first row as it opens, and Open comes before the other helpers, because they use window_ without
// a check. rows_ serves both as the input and as the expected table: a test copies it, changes
// what should have changed and compares the whole with EtchRows().
class EditEtch : public EtchTest {
protected:
    // SMITH, JONES, a deleted row, BROWN (whose account is no dealer's).
    void AddRows() {
        // Added to an empty table, rows_[0] to rows_[3] become records 1 to 4; the tests that
        // change the table from another process count on JONES being record 2 and BROWN record 4.
        for (const EtchRow& r : rows_) AddEtch(r);
    }
    vehicle::EDITETCH* Open() {
        Shell()->MenuCommand(kEditEtch);
        window_ = ChildOfShell<vehicle::EDITETCH>();
        EXPECT_NE(window_, nullptr);
        return window_;
    }
    // Trailing blanks are cut so that the name can be compared with a plain literal.
    std::string Shown() { return rt::RTrim(Text(*window_, "MLNAME")); }
    // The buttons a clerk can press (shown and enabled), "nav" for the four
    // navigation buttons when all of them can be pressed.
    std::string Offered() {
        std::string out;
        for (const char* b : kButtons)
            if (window_->Control(b)->IsVisible() && window_->Control(b)->IsEnabled()) out += std::string(b) + " ";
        // One hidden or disabled navigation button is enough to turn "nav" into "-", so the result
        // does not tell which one it was.
        bool nav = true;
        for (const char* b : kNav) nav = nav && window_->Control(b)->IsVisible() && window_->Control(b)->IsEnabled();
        return out + (nav ? "nav" : "-");
    }
    // The data fields that can be typed into.
    std::string Writable() {
        std::string out;
        for (const char* f : kDataFields) {
            auto* e = window_->ControlAs<gui::SINGLELINEEDIT>(f);
            // Each name is followed by a blank, the last one too, so an expected value reads "MVIN
            // MLNAME " and a fully read-only form gives "".
            if (e->IsEnabled() && !e->IsReadOnly()) out += std::string(f) + " ";
        }
        return out;
    }

    // The third row is made by a lambda called on the spot, because Row() has no parameter for the
    // deleted mark. It lies between JONES and BROWN, so a step from one to the other has to skip
    // it.
    std::vector<EtchRow> rows_ = {Row("SMITH", "ABC123", "E1"), Row("JONES", "DEF456", "E2"),
                                  [] {
                                      EtchRow r = Row("GONE", "000000", "E0");
                                      r.deleted = true;
                                      return r;
                                  }(),
                                  Row("BROWN", "GHI789", "E3", "ZZ9")};
    vehicle::EDITETCH* window_ = nullptr;
};

// What a newly opened window offers: "Find by Code" is absent until a search has been made.
const std::string kViewOffers = "PBACCEPT PBEDIT PBDELETE PBDONE PDFINDVIN nav";
const std::string kViewAfterSearch = "PBACCEPT PBEDIT PBDELETE PBDONE PBFINDBYCODE PDFINDVIN nav";
// Both find buttons are gone after Edit, whether it ended in Accept or in Cancel.
const std::string kViewAfterEdit = "PBACCEPT PBEDIT PBDELETE PBDONE nav";
// While a row is edited the navigation is off, so the form leaves the row only through Accept or
// Cancel.
const std::string kEditOffers = "PBACCEPT PBCANCEL -";
// There is no Cancel in a search; pressing Search with empty keys is the way back to the row shown
// before.
const std::string kSearchOffers = "PBSEARCH -";

TEST_F(EditEtch, OpensOnTheFirstRowReadOnly) {
    AddRows();
    Open();
    EXPECT_EQ(window_->Caption(), "Edit Etch Information");
    EXPECT_EQ(Shown(), "SMITH");
    EXPECT_EQ(rt::RTrim(Text(*window_, "METCH_ID")), "AB12");
    EXPECT_EQ(Text(*window_, "MVIN"), "ABC123");
    EXPECT_EQ(rt::RTrim(Text(*window_, "METCH_CDE")), "E1");
    EXPECT_EQ(window_->FieldGet("MAPP_DTE").AsDate(), kDay);
    EXPECT_EQ(window_->FieldGet("MTERM").AsInt(), 2);
    EXPECT_DOUBLE_EQ(window_->FieldGet("MAMT_DUE").AsNumber(), 99.5);
    // The name is looked up by the account, AB12 here. BROWN has the same dealer number but
    // account ZZ9, and its name is not found.
    EXPECT_EQ(Text(*window_, "MDEALER_NAME"), "BAYSIDE AUTO");
    EXPECT_EQ(window_->FieldGet("ME_STATUS").AsText(), "A");  // whatever the row holds
    for (const char* hidden : {"MFNAME", "ME_STATUS", "MDLR_ID"}) EXPECT_FALSE(window_->Control(hidden)->IsVisible());
    EXPECT_EQ(Offered(), kViewOffers);
    EXPECT_EQ(Writable(), "");
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::View);
}

TEST_F(EditEtch, NavigationWalksTheVisibleRowsAndStopsAtBothEnds) {
    AddRows();
    Open();
    // Each step starts where the one before ended. Previous on SMITH stays on SMITH, Next goes
    // from record 2 to record 4 past the deleted row, and Next on BROWN stays on BROWN.
    const std::pair<const char*, const char*> steps[] = {
        {"PBPREVIOUS", "SMITH"}, {"PBGOTONEXT", "JONES"}, {"PBGOTONEXT", "BROWN"}, {"PBGOTONEXT", "BROWN"},
        {"PBTOP", "SMITH"},      {"PBBOTTOM", "BROWN"},   {"PBPREVIOUS", "JONES"}, {"PBPREVIOUS", "SMITH"},
        {"PBPREVIOUS", "SMITH"},
    };
    for (const auto& [button, name] : steps) {
        Click(*window_, button);
        EXPECT_EQ(Shown(), name) << "after " << button;
        // The stored name may be followed by blanks, so only its first five characters are
        // compared; SMITH, JONES and BROWN are all five letters long.
        EXPECT_EQ(window_->Server()->FieldGet("LNAME").AsText().substr(0, 5), name) << "the row and the form agree";
        // The dealer's name is looked up anew for every row.
        EXPECT_EQ(Text(*window_, "MDEALER_NAME"), std::string(name) == "BROWN" ? "NOT A RECOGNIZED DEALER" : "BAYSIDE AUTO");
    }
    // Running into either end is silent: no message box may have appeared.
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(EditEtch, EditThenAcceptWritesTheFormIntoTheCurrentRowOnly) {
    AddRows();
    Open();
    Click(*window_, "PBGOTONEXT");
    Click(*window_, "PBEDIT");
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::Edit);
    EXPECT_EQ(Offered(), kEditOffers);
    EXPECT_EQ(Writable(), "MAPP_DTE MVIN MLNAME METCH_CDE MAMT_DUE MTERM ");
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");

    // Small letters and a trailing blank are typed on purpose; the row must hold "JONES-SMITH".
    Type(*window_, "MLNAME", "jones-smith ");
    Type(*window_, "MTERM", "47");  // N 1: the second digit is refused
    Type(*window_, "MAMT_DUE", "150");
    Click(*window_, "PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());

    EtchRow jones = rows_[1];
    jones.lname = "JONES-SMITH";
    jones.term = 4;
    jones.amount = 150;
    jones.status = "A";  // DLR_ID and COMM_PD stay as they were
    // Comparing the whole table also shows that the neighbours and the deleted row were left
    // alone.
    std::vector<EtchRow> expected = rows_;
    expected[1] = jones;
    EXPECT_EQ(EtchRows(), expected);

    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::View);
    EXPECT_EQ(Offered(), kViewAfterEdit);  // no search until the window is opened again
    EXPECT_EQ(Writable(), "");
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");
}

// The table must equal rows_ down to the status "X", so Cancel may not even write the "A" that
// Accept would.
TEST_F(EditEtch, CancelBringsTheStoredValuesBack) {
    AddRows();
    Open();
    Click(*window_, "PBEDIT");
    Type(*window_, "MLNAME", "WRONG");
    Type(*window_, "MTERM", "9");
    Click(*window_, "PBCANCEL");
    EXPECT_EQ(Shown(), "SMITH");
    EXPECT_EQ(window_->FieldGet("MTERM").AsInt(), 2);
    EXPECT_EQ(Offered(), kViewAfterEdit);
    EXPECT_EQ(Writable(), "");
    EXPECT_EQ(EtchRows(), rows_);
}

// PBACCEPT is called directly to check its result. In the View state it still writes the row, and
// since the form shows what is stored, only the status changes, from "X" to "A".
TEST_F(EditEtch, AcceptWithoutEditStoresTheShownValuesWithStatusA) {
    AddRows();
    Open();
    EXPECT_TRUE(window_->PBACCEPT());
    std::vector<EtchRow> expected = rows_;
    expected[0].status = "A";
    EXPECT_EQ(EtchRows(), expected);
}

TEST_F(EditEtch, AcceptIsRefusedWhileAnotherUserHoldsTheRow) {
    AddRows();
    Open();
    Click(*window_, "PBEDIT");
    Type(*window_, "MLNAME", "CHANGED");
    {
        // The holder keeps SMITH's row locked until the end of this block. The Accept after the
        // block finds the lock gone and succeeds.
        frametest::Holder holder("ETCH", true, [](rdd::DBSERVER& t) { return t.GoTop() && t.RLock(); });
        ASSERT_TRUE(holder.Holding());
        EXPECT_FALSE(window_->PBACCEPT());
        EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"Record NOT locked"});
        EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
        // A refused lock leaves the window in Edit with the typed text, so the clerk can press
        // Accept again without typing anew; the second Accept below does just that.
        EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::Edit);
        EXPECT_EQ(Shown(), "CHANGED");
        EXPECT_EQ(EtchRows(), rows_);
    }
    EXPECT_TRUE(window_->PBACCEPT());
    EXPECT_EQ(EtchRows()[0].lname, "CHANGED");
}

struct BadEntry {
    const char* name;
    const char* control;
    const char* typed;
    const char* message;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its reports;
// without it the struct would be shown as raw bytes.
void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.name; }

class EditEtchBadEntries : public EditEtch, public ::testing::WithParamInterface<BadEntry> {};

// A valid change to the name goes along with the bad entry, so a write that stored the good fields
// before checking the bad one would show up in the table comparison.
TEST_P(EditEtchBadEntries, AreRefusedAtAcceptAndNothingIsWritten) {
    const BadEntry& c = GetParam();
    AddRows();
    Open();
    Click(*window_, "PBEDIT");
    Type(*window_, "MLNAME", "CHANGED");
    Type(*window_, c.control, c.typed);
    EXPECT_FALSE(window_->PBACCEPT());
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{c.message});
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    // The focus must go to the refused field, so that the clerk can correct it at once.
    EXPECT_EQ(Focused(*window_), c.control);
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::Edit);
    EXPECT_EQ(EtchRows(), rows_);
}

// February 30 has the form of a date but does not exist, "03/07" stops before the year, and a lone
// sign is no number. The names become part of the test names, so they must be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Entries, EditEtchBadEntries,
    ::testing::Values(BadEntry{"ImpossibleDate", "MAPP_DTE", "02/30/2006", "That is not a valid date."},
                      BadEntry{"HalfADate", "MAPP_DTE", "03/07", "That is not a valid date."},
                      BadEntry{"AmountOnlyASign", "MAMT_DUE", "-", "That is not a valid number."},
                      BadEntry{"TermOnlyASign", "MTERM", "-", "That is not a valid number."}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the keys of the chosen button are typed: code for PBFINDBYCODE, lastName and vin for
// PDFINDVIN. The others stay empty in the table of cases.
struct SearchCase {
    const char* name;
    const char* button;  // "PBFINDBYCODE" or "PDFINDVIN"
    const char* lastName;
    const char* vin;
    const char* code;
    const char* message;  // "" = none
    // The row on the form after the search; JONES, where the test starts, when nothing was found
    // or nothing was asked for.
    const char* shown;
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class EditEtchSearch : public EditEtch, public ::testing::WithParamInterface<SearchCase> {};

// The test starts on JONES, the second row, so that going back to the row shown cannot be mistaken
// for a jump to the first row.
TEST_P(EditEtchSearch, FindsTheRowOrGoesBackToTheRowShown) {
    const SearchCase& c = GetParam();
    AddRows();
    Open();
    Click(*window_, "PBGOTONEXT");  // JONES
    // "Find by Code" is offered once a search has been made.
    if (std::string(c.button) == "PBFINDBYCODE") {
        // The keys are left as the form shows them, JONES and DEF456, so this search finds the
        // same row again and changes nothing but the buttons offered.
        Click(*window_, "PDFINDVIN");
        Click(*window_, "PBSEARCH");
        ASSERT_EQ(Shown(), "JONES");
    }
    Click(*window_, c.button);
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::Search);
    EXPECT_EQ(Offered(), kSearchOffers);
    EXPECT_EQ(Writable(), std::string(c.button) == "PBFINDBYCODE" ? "METCH_CDE " : "MVIN MLNAME ");
    EXPECT_EQ(Focused(*window_), std::string(c.button) == "PBFINDBYCODE" ? "METCH_CDE" : "MLNAME");
    if (std::string(c.button) == "PBFINDBYCODE") {
        Type(*window_, "METCH_CDE", c.code);
    } else {
        Type(*window_, "MLNAME", c.lastName);
        Type(*window_, "MVIN", c.vin);
    }
    Click(*window_, "PBSEARCH");
    EXPECT_EQ(Texts(boxes_.Shown()), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::View);
    EXPECT_EQ(Offered(), kViewAfterSearch);
    EXPECT_EQ(Writable(), "");
    // The form and the current row agree: Accept rewrites the row shown as it stands.
    EXPECT_TRUE(window_->PBACCEPT());
    // If a failed search left the table on another row than the form, Accept would write JONES's
    // values there and this comparison would fail.
    std::vector<EtchRow> expected = rows_;
    for (EtchRow& r : expected)
        if (r.lname == c.shown) r.status = "A";
    EXPECT_EQ(EtchRows(), expected);
}

// "e1" finds E1, so case does not count. "E9  " is reported as "E9", without its blanks, while
// BROWN keeps a run of blanks before the VIN in its message. A deleted row counts as not found,
// and empty keys bring back JONES without a message.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditEtchSearch,
    ::testing::Values(
        SearchCase{"CodeFound", "PBFINDBYCODE", "", "", "E3", "", "BROWN"},
        SearchCase{"CodeTypedInSmallLetters", "PBFINDBYCODE", "", "", "e1", "", "SMITH"},
        SearchCase{"CodeNotFound", "PBFINDBYCODE", "", "", "E9  ", "The Record: E9 is not in This File", "JONES"},
        SearchCase{"CodeOfADeletedRow", "PBFINDBYCODE", "", "", "E0", "The Record: E0 is not in This File", "JONES"},
        SearchCase{"EmptyCode", "PBFINDBYCODE", "", "", "", "", "JONES"},
        SearchCase{"NameAndVinFound", "PDFINDVIN", "BROWN", "GHI789", "", "", "BROWN"},
        SearchCase{"NameAloneFindsTheFirstOfThatName", "PDFINDVIN", "SMITH", "", "", "", "SMITH"},
        SearchCase{"NameWithAnotherVin", "PDFINDVIN", "BROWN", "XXX000", "",
                   "The Record: BROWN                    XXX000 is not in This File", "JONES"},
        SearchCase{"EmptyNameAndVin", "PDFINDVIN", "", "", "", "", "JONES"}),
    [](const auto& info) { return std::string(info.param.name); });

// The names tell record order from name order: by name, Next from JONES would show SMITH and Top
// would show BROWN. In record order Next shows BROWN and Top shows SMITH.
TEST_F(EditEtch, NavigationAfterASearchWalksTheTableInRecordOrder) {
    AddRows();
    Open();
    Click(*window_, "PDFINDVIN");
    Type(*window_, "MLNAME", "JONES");
    Type(*window_, "MVIN", "DEF456");
    Click(*window_, "PBSEARCH");
    ASSERT_EQ(Shown(), "JONES");
    Click(*window_, "PBGOTONEXT");
    EXPECT_EQ(Shown(), "BROWN");
    Click(*window_, "PBTOP");
    EXPECT_EQ(Shown(), "SMITH");
}

// One answer to the delete question, given on one row of a table with one to three rows.
// visibleAfter lists the last names of the rows not marked deleted, in record order.
struct DeleteCase {
    const char* name;
    int rows;           // of SMITH, JONES, BROWN
    int stepsForward;   // from the first row
    int answer;
    const char* shownAfter;
    std::vector<std::string> visibleAfter;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class EditEtchDelete : public EditEtch, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(EditEtchDelete, AsksFirstAndShowsTheNeighbourRow) {
    const DeleteCase& c = GetParam();
    // The deleted row of rows_ is left out, so the number of rows in the file equals c.rows before
    // and after the delete.
    const EtchRow all[] = {rows_[0], rows_[1], rows_[3]};
    for (int i = 0; i < c.rows; ++i) AddEtch(all[i]);
    Open();
    for (int i = 0; i < c.stepsForward; ++i) Click(*window_, "PBGOTONEXT");
    // The answer has to be set before the click, because the question comes up while the click is
    // being handled.
    boxes_.Answer(c.answer);
    Click(*window_, "PBDELETE");
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "This will delete This Contract. Do you want to continue?");
    EXPECT_EQ(boxes_.Shown()[0].caption, " Select No or Yes");
    EXPECT_EQ(Shown(), c.shownAfter);
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::View);
    std::vector<std::string> visible;
    for (const EtchRow& r : EtchRows())
        if (!r.deleted) visible.push_back(r.lname);
    EXPECT_EQ(visible, c.visibleAfter);
    EXPECT_EQ(FileRows("ETCH"), c.rows);  // marked, never removed
}

// After a delete the form prefers the previous row: JONES gives way to SMITH, and BROWN to JONES.
// SMITH has no row before it, so the next one, JONES, is shown, and a table left without visible
// rows gives an empty form.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditEtchDelete,
    ::testing::Values(DeleteCase{"AnsweredNo", 3, 1, gui::IDNO, "JONES", {"SMITH", "JONES", "BROWN"}},
                      DeleteCase{"MiddleRowShowsThePrevious", 3, 1, gui::IDYES, "SMITH", {"SMITH", "BROWN"}},
                      DeleteCase{"LastRowShowsThePrevious", 3, 2, gui::IDYES, "JONES", {"SMITH", "JONES"}},
                      DeleteCase{"FirstRowShowsTheNext", 3, 0, gui::IDYES, "JONES", {"JONES", "BROWN"}},
                      DeleteCase{"OnlyRowLeavesAnEmptyForm", 1, 0, gui::IDYES, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditEtch, DeleteRefusedByAnotherUsersLockKeepsTheRowAndSaysSo) {
    AddRows();
    Open();
    // This holder lives to the end of the test, so SMITH's row is still locked when the window
    // moves on to the next row.
    frametest::Holder holder("ETCH", true, [](rdd::DBSERVER& t) { return t.GoTop() && t.RLock(); });
    ASSERT_TRUE(holder.Holding());
    boxes_.Answer(gui::IDYES);
    Click(*window_, "PBDELETE");
    // The first box is the question, the second tells of the refusal.
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[1].caption, "Information");
    EXPECT_NE(boxes_.Shown()[1].text.find("in use by another user"), std::string::npos) << boxes_.Shown()[1].text;
    EXPECT_EQ(Shown(), "SMITH");
    EXPECT_EQ(EtchRows(), rows_);
    // The refused delete leaves nothing pending: moving on writes nothing either.
    Click(*window_, "PBGOTONEXT");
    EXPECT_EQ(EtchRows(), rows_);
}

// BROWN's row made JONES's twin but for its status, which the form does
// not show, then JONES (record 2) packed away with the deleted row:
// record 2 holds the twin, another contract that shows as JONES did.
bool PackJonesTwinIntoTwo(rdd::DBSERVER& t) {
    std::vector<rt::Value> jones;
    if (!t.GoTo(2)) return false;
    // Field positions run from 1 to FCount(), while the vector starts at 0, hence the pos - 1 when
    // the values are written back.
    for (int pos = 1; pos <= t.FCount(); ++pos) jones.push_back(t.FieldGet(pos));
    bool ok = t.GoTo(4);
    for (int pos = 1; ok && pos <= t.FCount(); ++pos) ok = t.FieldPut(t.FieldName(pos), jones[size_t(pos - 1)]);
    // The status "T" is the only difference from JONES's stored "X", and the form shows "A" for
    // both, so only a comparison of the stored row can tell them apart. Pack removes records 2 and
    // 3, leaving SMITH as record 1 and the twin, once record 4, as record 2. The chain stops at
    // the first step that fails.
    return ok && t.FieldPut("E_STATUS", rt::Value("T")) && t.GoTo(2) && t.Delete() && t.Commit() && t.FLock() &&
           t.Pack();
}

// Another process changes, deletes or packs away the contract shown
// (JONES, record 2) between its showing and the clerk's Yes: nothing is
// deleted, an error says so and the form shows the contract as saved now,
// or its neighbour when none is there to show.
struct ChangedDeleteCase {
    const char* name;
    // Gets the other process's view of the table and returns false as soon as one of its steps
    // fails.
    std::function<bool(rdd::DBSERVER&)> change;
    const char* shownAfter;
    std::vector<std::string> visibleAfter;
};
void PrintTo(const ChangedDeleteCase& c, std::ostream* os) { *os << c.name; }

class EditEtchChangedDelete : public EditEtch, public ::testing::WithParamInterface<ChangedDeleteCase> {};

TEST_P(EditEtchChangedDelete, DeletesNothingAndShowsTheRowAsSaved) {
    const ChangedDeleteCase& c = GetParam();
    AddRows();
    Open();
    Click(*window_, "PBGOTONEXT");
    ASSERT_EQ(Shown(), "JONES");
    // The change is committed and unlocked before the clerk answers, so no lock stands in the way
    // of the delete; the window has to notice that the row itself is different.
    frametest::Holder holder("ETCH", true, [&](rdd::DBSERVER& t) { return c.change(t) && t.Commit() && t.Unlock(); });
    ASSERT_TRUE(holder.Holding());
    boxes_.Answer(gui::IDYES);
    Click(*window_, "PBDELETE");
    // The question still comes first; the error follows the Yes.
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[1].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[1].text,
              "This contract was changed or deleted by another user after it was shown, so it was not deleted. "
              "The window now shows the contract as it is saved.");
    EXPECT_EQ(Shown(), c.shownAfter);
    std::vector<std::string> visible;
    for (const EtchRow& r : EtchRows())
        if (!r.deleted) visible.push_back(r.lname);
    EXPECT_EQ(visible, c.visibleAfter);
}

// "Changed" turns the amount from 99.5 into 99 and leaves the name alone. "Deleted" falls back to
// the previous row, SMITH. In "PackedAway" records 1 and 3 go, so JONES moves to record 1 and
// BROWN to record 2; the form then shows record 2, and JONES, though still in the table, is not
// looked for.
INSTANTIATE_TEST_SUITE_P(
    Elsewhere, EditEtchChangedDelete,
    ::testing::Values(
        ChangedDeleteCase{"Changed", [](rdd::DBSERVER& t) { return t.GoTo(2) && t.FieldPut("AMT_DUE", rt::Value(99)); },
                          "JONES", {"SMITH", "JONES", "BROWN"}},
        ChangedDeleteCase{"Deleted", [](rdd::DBSERVER& t) { return t.GoTo(2) && t.Delete(); }, "SMITH",
                          {"SMITH", "BROWN"}},
        // SMITH and GONE packed away: record 2 now holds BROWN.
        ChangedDeleteCase{"PackedAway",
                          [](rdd::DBSERVER& t) { return t.GoTo(1) && t.Delete() && t.Commit() && t.FLock() && t.Pack(); },
                          "BROWN", {"JONES", "BROWN"}},
        ChangedDeleteCase{"PackedAwayTwinInItsPlace", PackJonesTwinIntoTwo, "JONES", {"SMITH", "JONES"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a row that is merely locked, a deleted row ends the edit: the window returns to View, the
// typed name is dropped and the previous row is shown.
TEST_F(EditEtch, AcceptOnARowThatAnotherProcessDeletedWritesNothingAndShowsItsNeighbour) {
    AddRows();
    Open();
    Click(*window_, "PBGOTONEXT");  // JONES
    Click(*window_, "PBEDIT");
    Type(*window_, "MLNAME", "CHANGED");
    frametest::Holder holder("ETCH", true,
                             [](rdd::DBSERVER& t) { return t.GoTo(2) && t.Delete() && t.Commit() && t.Unlock(); });
    ASSERT_TRUE(holder.Holding());
    EXPECT_FALSE(window_->PBACCEPT());
    EXPECT_EQ(Texts(boxes_.Shown()),
              std::vector<std::string>{"This contract has been deleted by another user. Your changes were not saved."});
    EXPECT_EQ(Shown(), "SMITH");
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::View);
    std::vector<EtchRow> expected = rows_;
    expected[1].deleted = true;  // as the other process left it, not rewritten
    EXPECT_EQ(EtchRows(), expected);
}

// Another process changes the contract shown (JONES, record 2), or packs
// the table so that its row holds another contract, while the clerk edits
// it: Accept writes nothing over what was saved, says so, and the form shows
// the row as it is saved now.
struct ChangedAcceptCase {
    const char* name;
    std::function<bool(rdd::DBSERVER&)> change;
    const char* shownAfter;
};
void PrintTo(const ChangedAcceptCase& c, std::ostream* os) { *os << c.name; }

class EditEtchChangedAccept : public EditEtch, public ::testing::WithParamInterface<ChangedAcceptCase> {};

TEST_P(EditEtchChangedAccept, WritesNothingOverWhatWasSaved) {
    const ChangedAcceptCase& c = GetParam();
    AddRows();
    Open();
    Click(*window_, "PBGOTONEXT");
    ASSERT_EQ(Shown(), "JONES");
    Click(*window_, "PBEDIT");
    Type(*window_, "MLNAME", "CHANGED");
    frametest::Holder holder("ETCH", true, [&](rdd::DBSERVER& t) { return c.change(t) && t.Commit() && t.Unlock(); });
    ASSERT_TRUE(holder.Holding());
    // Read after the other process's change and before Accept: rows_ no longer matches the table,
    // and this copy is what Accept must leave untouched.
    const std::vector<EtchRow> saved = EtchRows();
    EXPECT_FALSE(window_->PBACCEPT());
    EXPECT_EQ(Texts(boxes_.Shown()),
              std::vector<std::string>{"This contract was changed by another user after it was shown, so your changes "
                                       "were not saved. The window now shows the contract as it is saved."});
    EXPECT_EQ(EtchRows(), saved);
    // None of the cases may show "CHANGED": the typed name gives way to what record 2 holds now.
    EXPECT_EQ(Shown(), c.shownAfter);
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::View);
}

// A row that was only marked deleted is not among these cases, because it has its own message and
// its own test above.
INSTANTIATE_TEST_SUITE_P(
    Elsewhere, EditEtchChangedAccept,
    ::testing::Values(
        ChangedAcceptCase{"Changed", [](rdd::DBSERVER& t) { return t.GoTo(2) && t.FieldPut("AMT_DUE", rt::Value(99)); },
                          "JONES"},
        // SMITH packed away: record 2 now holds BROWN.
        ChangedAcceptCase{"PackedAway",
                          [](rdd::DBSERVER& t) { return t.GoTo(1) && t.Delete() && t.Commit() && t.FLock() && t.Pack(); },
                          "BROWN"},
        ChangedAcceptCase{"PackedAwayTwinInItsPlace", PackJonesTwinIntoTwo, "JONES"}),
    [](const auto& info) { return std::string(info.param.name); });

// A clerk's keys into a field that shows a stored value: clicked at its end,
// rubbed out and typed over.
void RetypeAfterClick(gui::WINDOW& w, const char* control, const char* text) {
    QLineEdit* edit = w.ControlAs<gui::SINGLELINEEDIT>(control)->Edit();
    // Three pixels from the right edge is past the end of a short value, which puts the cursor
    // behind its last character.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
    // Eight Backspaces are more than the longest value here needs, six characters such as
    // "ABC123"; the surplus does nothing in an empty field. Were the value padded with many
    // blanks, they would be used up before reaching it.
    for (int i = 0; i < 8; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

TEST_F(EditEtch, KeysTypedAfterAClickIntoAShownValueAreTaken) {
    AddRows();
    Open();
    Shell()->Handle()->activateWindow();
    // Focus and key input depend on the window being active, so the test waits for that before
    // clicking into the fields.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Shell()->Handle()));
    EXPECT_EQ(window_->ControlAs<gui::SINGLELINEEDIT>("MLNAME")->Edit()->text(), "SMITH");  // no trailing blanks
    Click(*window_, "PDFINDVIN");
    RetypeAfterClick(*window_, "MLNAME", "jones");
    RetypeAfterClick(*window_, "MVIN", "def456");
    Click(*window_, "PBSEARCH");
    // The streamed text is evaluated only when the check fails, and then at least one box exists
    // for [0].
    EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
    EXPECT_EQ(Shown(), "JONES");
    Click(*window_, "PBEDIT");
    RetypeAfterClick(*window_, "MVIN", "def457");
    EXPECT_TRUE(window_->PBACCEPT());
    EXPECT_EQ(EtchRows()[1].vin, "DEF457");
}

// A search as a clerk makes it by keys alone: the Find button clicked, the
// keys typed at once over the values the fields show, Enter after each to
// move on, and Enter on the Search button that the focus reaches last.
struct TypedSearchCase {
    const char* name;
    const char* button;
    std::vector<const char*> keys;  // one per key field, in the order Enter visits them
    const char* shown;
};
void PrintTo(const TypedSearchCase& c, std::ostream* os) { *os << c.name; }

class EditEtchTypedSearch : public EditEtch, public ::testing::WithParamInterface<TypedSearchCase> {};

// Nothing is selected or cleared by the test itself. The window has to see to it that the first
// key replaces the value shown; otherwise "jones" would be added to "SMITH" and the search would
// fail.
TEST_P(EditEtchTypedSearch, KeysTypedRightAfterFindReplaceTheValuesShown) {
    const TypedSearchCase& c = GetParam();
    AddRows();
    Open();
    Shell()->Handle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Shell()->Handle()));
    // "Find by Code" is offered once a search has been made.
    Click(*window_, "PDFINDVIN");
    // The untouched keys are SMITH's own, so this search stays on the first row.
    Click(*window_, "PBSEARCH");
    ASSERT_EQ(Shown(), "SMITH");
    QTest::mouseClick(window_->ControlAs<gui::PUSHBUTTON>(c.button)->Button(), Qt::LeftButton);
    for (const char* key : c.keys) {
        // The focus widget is asked for anew each time, because Enter has moved the focus to the
        // next key field or to the Search button.
        QTest::keyClicks(QApplication::focusWidget(), key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ASSERT_EQ(Focused(*window_), "PBSEARCH");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(window_->CurrentState(), vehicle::EDITETCH::State::View);
}

// The name search takes two keys and two Enters to reach the Search button, the code search one of
// each. Neither expected row is SMITH, so a search that did nothing would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditEtchTypedSearch,
    ::testing::Values(TypedSearchCase{"NameAndVin", "PDFINDVIN", {"jones", "def456"}, "JONES"},
                      TypedSearchCase{"Code", "PBFINDBYCODE", {"e3"}, "BROWN"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new date typed right after Edit, where the window put the focus, and
// Accept clicked: however the clerk came to Edit, the date typed is stored.
struct EditDateCase {
    const char* name;
    std::vector<const char*> before;  // controls clicked before Edit
    const char* typed;
};
void PrintTo(const EditDateCase& c, std::ostream* os) { *os << c.name; }

class EditEtchDate : public EditEtch, public ::testing::WithParamInterface<EditDateCase> {
protected:
    void ClickOn(const char* control) {
        QWidget* w = window_->Control(control)->Handle();
        // Near the left edge the click puts the cursor at the start of a field's text, and on a
        // button it simply presses it.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, w->height() / 2));
    }
};

TEST_P(EditEtchDate, ADateTypedRightAfterEditIsStored) {
    const EditDateCase& c = GetParam();
    // With this epoch the two-digit year in "05/14/06" is read as 2006. Only the case after a
    // Cancel types its date that way.
    rt::SetEpoch(2000);  // as the program sets it
    AddRows();
    Open();
    Shell()->Handle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Shell()->Handle()));
    for (const char* control : c.before) ClickOn(control);
    ClickOn("PBEDIT");
    ASSERT_EQ(Focused(*window_), "MAPP_DTE");
    // The date is typed without clearing the field, so it has to take the place of the stored
    // 03/07/2006.
    QTest::keyClicks(QApplication::focusWidget(), c.typed);
    ClickOn("PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
    EXPECT_EQ(EtchRows()[0].date, rt::Date::FromYmd(2006, 5, 14));
}

// The ways differ in where the focus was before Edit: an earlier Accept, for one, leaves it in the
// date field already. The leading blank makes the typed text eleven characters long, one more than
// the date, and the last digit of the year must still arrive.
INSTANTIATE_TEST_SUITE_P(
    Ways, EditEtchDate,
    ::testing::Values(EditDateCase{"Opened", {}, "05/14/2006"},
                      EditDateCase{"AfterAClickIntoTheDate", {"MAPP_DTE"}, "05/14/2006"},
                      EditDateCase{"AfterAnAccept", {"PBEDIT", "PBACCEPT"}, "05/14/2006"},
                      EditDateCase{"AfterACancel", {"PBEDIT", "PBCANCEL"}, "05/14/06"},
                      EditDateCase{"ABlankFirst", {"PBEDIT", "PBACCEPT"}, " 05/14/2006"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no row to work on, Accept returns false and Delete does not even ask its question. Edit
// followed by Accept must not append a row either.
TEST_F(EditEtch, AnEmptyTableShowsAnEmptyFormAndAcceptAndDeleteDoNothing) {
    Open();
    EXPECT_EQ(Shown(), "");
    for (const char* b : kNav) {
        Click(*window_, b);
        EXPECT_EQ(Shown(), "") << b;
    }
    EXPECT_FALSE(window_->PBACCEPT());
    Click(*window_, "PBDELETE");
    Click(*window_, "PBEDIT");
    Click(*window_, "PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(FileRows("ETCH"), 0);
}

TEST_F(EditEtch, DoneClosesTheWindow) {
    AddRows();
    Open();
    // A QPointer turns null when the widget is destroyed, so it can still be examined after Done.
    // window_ is not used past that click, since the window may be gone.
    QPointer<QWidget> handle = window_->Handle();
    Click(*window_, "PBDONE");
    Settle();
    // Either outcome counts as closed: the widget destroyed, or still there but hidden.
    EXPECT_TRUE(handle.isNull() || !handle->isVisible());
    EXPECT_EQ(EtchRows(), rows_);
}

}  // namespace
}  // namespace vehicletest
