// Two etch edit windows, A and B, open in the shell at once, each with its
// table object: a contract saved in B is shown in A once B's save is done
// and whenever A becomes the active window, so that A's Edit starts from
// the contract as saved and its Accept keeps B's change; A in the middle of
// an edit takes the contract as B saved it and keeps what the clerk typed,
// and hears in plain words of a contract B deleted; a change by another
// process after A read the contract is still refused at Accept. The same
// for a change made in a window of another kind over the same table, and
// the other way round.
#include "etch_fixture.h"

#include "vehicle/editetch.h"

#include "frame/stddatawindow.h"

#include "gui/controls.h"
#include "gui/shellwindow.h"
#include "tables/etch.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <optional>
#include <tuple>

namespace vehicletest {
namespace {

constexpr int kEditEtch = 24872;  // Edit, "Etch Policy -New AFI"
const rt::Date kDay = rt::Date::FromYmd(2006, 3, 7);

const char* const kChangedNotSaved =
    "This contract was changed by another user after it was shown, so your changes were not saved. "
    "The window now shows the contract as it is saved.";
const char* const kDeletedHere =
    "This contract was deleted in another window, so your changes could not be saved. "
    "What you typed stays on the screen until you press Cancel.";

EtchRow Row(const char* name, const char* vin, const char* code) {
    return EtchRow{.dealer = kBayside, .account = "AB12", .fname = "AB12_372006", .lname = name, .vin = vin,
                   .code = code, .status = "A", .date = kDay, .amount = 99.5, .term = 2};
}

class EtchWindows : public EtchTest {
protected:
    // SMITH, JONES, BROWN; A and B open on SMITH, B the active one.
    void SetUp() override {
        for (const EtchRow& r : rows_) AddEtch(r);
        a_ = Open();
        b_ = Open();
        ASSERT_TRUE(a_ && b_ && a_ != b_);
        Shell()->Handle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Shell()->Handle()));
        MakeActive(b_);
    }
    vehicle::EDITETCH* Open() {
        Shell()->MenuCommand(kEditEtch);
        return ChildOfShell<vehicle::EDITETCH>();
    }
    void MakeActive(gui::WINDOW* w) {
        Shell()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Handle()));
        Settle();
        ASSERT_TRUE(static_cast<gui::DATAWINDOW*>(w)->IsActive());
    }
    static std::string Shown(vehicle::EDITETCH* w) { return rt::RTrim(Text(*w, "MLNAME")); }
    // The clerk in window `w`: Edit, one field typed over, Accept.
    void EditAndAccept(vehicle::EDITETCH* w, const char* field, const char* typed) {
        MakeActive(w);
        Click(*w, "PBEDIT");
        Type(*w, field, typed);
        EXPECT_TRUE(w->PBACCEPT());
        Settle();
    }
    // Types into an entry and leaves it with Enter: a bound entry is written then.
    static void TypeAndEnter(gui::WINDOW& w, const char* control, const char* typed) {
        Type(w, control, typed);
        QTest::keyClick(w.ControlAs<gui::SINGLELINEEDIT>(control)->Edit(), Qt::Key_Return);
        Settle();
    }
    // A shows SMITH as saved, renamed CHANGED: its Edit and Accept of a new
    // amount keep the name.
    void AcceptInAKeepsTheName() {
        EXPECT_EQ(Shown(a_), "CHANGED");
        EditAndAccept(a_, "MAMT_DUE", "150");
        EtchRow smith = rows_[0];
        smith.lname = "CHANGED";
        smith.amount = 150;
        EXPECT_EQ(EtchRows()[0], smith);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const EtchRow& r : EtchRows())
            if (!r.deleted) names.push_back(r.lname);
        return names;
    }

    std::vector<EtchRow> rows_ = {Row("SMITH", "ABC123", "E1"), Row("JONES", "DEF456", "E2"),
                                  Row("BROWN", "GHI789", "E3")};
    vehicle::EDITETCH* a_ = nullptr;
    vehicle::EDITETCH* b_ = nullptr;
};

TEST_F(EtchWindows, ASaveInBIsShownInAAtOnceAndTheAcceptInAKeepsIt) {
    EditAndAccept(b_, "MLNAME", "CHANGED");
    EXPECT_EQ(Shown(a_), "CHANGED") << "after B's save";
    MakeActive(a_);
    AcceptInAKeepsTheName();
    EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
}

// A save of the program through a table object of no window (as an add
// window saves) is no other user's, whichever window is active: A shows it
// at once.
TEST_F(EtchWindows, ASaveOfTheProgramMadeWhileAIsActiveIsShownInAAtOnce) {
    MakeActive(a_);
    {
        tables::ETCH other;
        ASSERT_TRUE(other.GoTop() && other.FieldPut("LNAME", rt::Value("CHANGED")) && other.Commit());
    }
    Settle();
    AcceptInAKeepsTheName();
    EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
}

TEST_F(EtchWindows, AContractDeletedInBGivesItsPlaceInAToItsNeighbour) {
    Click(*b_, "PBGOTONEXT");
    MakeActive(a_);
    Click(*a_, "PBGOTONEXT");
    MakeActive(b_);
    boxes_.Answer(gui::IDYES);
    Click(*b_, "PBDELETE");  // JONES
    Settle();
    EXPECT_EQ(Shown(a_), "SMITH");
    EditAndAccept(a_, "MAMT_DUE", "150");
    EXPECT_EQ(Names(), (std::vector<std::string>{"SMITH", "BROWN"}));
    EXPECT_DOUBLE_EQ(EtchRows()[0].amount, 150);
}

// A in an edit (the last name typed and left with Tab, or only Edit
// pressed) while B saves a new amount or deletes the contract; then,
// maybe, another process changes the term.
enum class InB { Save, Delete };
struct EditCase {
    const char* name;
    const char* typedInA;  // nullptr: only Edit
    InB inB;
    bool otherProcess;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditInAWhileB : public EtchWindows, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditInAWhileB, KeepsWhatTheClerkTypedAndSavesBoth) {
    const EditCase& c = GetParam();
    MakeActive(a_);
    Click(*a_, "PBEDIT");
    if (c.typedInA) {
        Type(*a_, "MLNAME", c.typedInA);
        QTest::keyClick(a_->ControlAs<gui::SINGLELINEEDIT>("MLNAME")->Edit(), Qt::Key_Tab);
    }
    if (c.inB == InB::Save) {
        EditAndAccept(b_, "MAMT_DUE", "22.22");
    } else {
        MakeActive(b_);
        boxes_.Answer(gui::IDYES);
        Click(*b_, "PBDELETE");
        Settle();
        boxes_.Clear();
    }
    std::optional<frametest::Holder> holder;
    if (c.otherProcess) {
        holder.emplace("ETCH", true, [](rdd::DBSERVER& t) {
            return t.GoTo(1) && t.FieldPut("TERM", rt::Value(5)) && t.Commit() && t.Unlock();
        });
        ASSERT_TRUE(holder->Holding());
    }
    MakeActive(a_);
    ASSERT_EQ(a_->CurrentState(), vehicle::EDITETCH::State::Edit);
    const std::string name = c.typedInA ? c.typedInA : "SMITH";
    EXPECT_EQ(Shown(a_), name);
    EtchRow smith = rows_[0];
    if (c.inB == InB::Delete) {
        // Said in plain words, and the clerk's typing kept until Cancel.
        EXPECT_FALSE(a_->PBACCEPT());
        EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kDeletedHere});
        EXPECT_EQ(a_->CurrentState(), vehicle::EDITETCH::State::Edit);
        EXPECT_EQ(Shown(a_), name);
        smith.deleted = true;
        EXPECT_EQ(EtchRows()[0], smith);
        Click(*a_, "PBCANCEL");
        EXPECT_EQ(a_->CurrentState(), vehicle::EDITETCH::State::View);
        EXPECT_EQ(Shown(a_), "JONES");
        return;
    }
    EXPECT_DOUBLE_EQ(a_->FieldGet("MAMT_DUE").AsNumber(), 22.22) << "B's save not shown in A";
    smith.amount = 22.22;
    if (c.otherProcess) {
        // What A took as saved is no longer the contract: refused.
        EXPECT_FALSE(a_->PBACCEPT());
        EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kChangedNotSaved});
        smith.term = 5;
    } else {
        EXPECT_TRUE(a_->PBACCEPT());
        EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
        smith.lname = name;
    }
    EXPECT_EQ(EtchRows()[0], smith);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditInAWhileB,
                         ::testing::Values(EditCase{"TypedSaved", "TYPEDA", InB::Save, false},
                                           EditCase{"EditOnlySaved", nullptr, InB::Save, false},
                                           EditCase{"TypedSavedThenAnotherProcess", "TYPEDA", InB::Save, true},
                                           EditCase{"TypedDeleted", "TYPEDA", InB::Delete, false},
                                           EditCase{"EditOnlyDeleted", nullptr, InB::Delete, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EtchWindows, AInTheMiddleOfASearchKeepsWhatTheClerkTyped) {
    MakeActive(a_);
    Click(*a_, "PDFINDVIN");
    Type(*a_, "MLNAME", "BROWN");
    EditAndAccept(b_, "MAMT_DUE", "7");
    MakeActive(a_);
    EXPECT_EQ(a_->CurrentState(), vehicle::EDITETCH::State::Search);
    EXPECT_EQ(Shown(a_), "BROWN");
}

TEST_F(EtchWindows, AChangeByAnotherProcessAfterAReadTheContractIsStillRefused) {
    EditAndAccept(b_, "MLNAME", "CHANGED");
    MakeActive(a_);
    ASSERT_EQ(Shown(a_), "CHANGED");
    frametest::Holder holder("ETCH", true, [](rdd::DBSERVER& t) {
        return t.GoTo(1) && t.FieldPut("TERM", rt::Value(5)) && t.Commit() && t.Unlock();
    });
    ASSERT_TRUE(holder.Holding());
    Click(*a_, "PBEDIT");
    Type(*a_, "MAMT_DUE", "150");
    EXPECT_FALSE(a_->PBACCEPT());
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kChangedNotSaved});
    const EtchRow saved = EtchRows()[0];
    EXPECT_EQ((std::tuple{saved.lname, saved.term, saved.amount}), (std::tuple{std::string("CHANGED"), 5L, 99.5}));
}

// The general browse window over the etch file, in its form of bound
// entries: a change made there is shown in A, and A's save is shown there.
TEST_F(EtchWindows, AFormOfAnotherKindOverTheSameTableAndAShowEachOthersSaves) {
    auto* general = new frame::STDDATAWINDOW(Shell(), "ETCH.DBF", false);
    general->ViewAs(gui::DATAWINDOW::ViewMode::Form);
    general->Show();
    Settle();
    ASSERT_EQ(rt::RTrim(Text(*general, "LNAME")), "SMITH");
    MakeActive(general);
    TypeAndEnter(*general, "TERM", "7");
    EXPECT_EQ(a_->FieldGet("MTERM").AsInt(), 7);
    EditAndAccept(a_, "MLNAME", "CHANGED");
    EXPECT_EQ(rt::RTrim(Text(*general, "LNAME")), "CHANGED");
    EXPECT_EQ(EtchRows()[0].term, 7);
    MakeActive(general);
    TypeAndEnter(*general, "AMT_DUE", "150");
    EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
    EXPECT_EQ((std::tuple{EtchRows()[0].lname, EtchRows()[0].amount}), (std::tuple{std::string("CHANGED"), 150.0}));
}

}  // namespace
}  // namespace vehicletest
