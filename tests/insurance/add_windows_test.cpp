// The five insurance add windows, one table of cases: how each opens, a
// contract typed and saved (read back from the file), what each keeps for
// the next contract, every check failing in turn, Cancel and Done, the
// table locked or held by another process, and Ctrl+D doing nothing here.
#include "insurance_fixture.h"

#include "frame/forms/add_form.h"
#include "frame/session.h"

#include "gui/controls.h"
#include "tables/registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace insurancetest {
namespace {

// Runs five add windows through the same tests, with all that differs between them held in kCases.
// A test opens the window of its case, types a list of entries into named controls, clicks Accept
// or Cancel and compares the rows read back from the file with the expected fields. One suite
// takes whole cases, one takes each failing check by itself, and one tries numbers too wide for
// their fields. The current dealer is a global that the tests change between opening and Accept,
// because the saved row must follow its value at Accept.
struct Entry {
    const char* control;
    const char* text;
};
using Entries = std::vector<Entry>;

// One way to make a good contract fail. The spoiling entries go on top of the complete contract,
// so whatever they leave alone still passes. Where two entries are spoiled at once, the message
// tells which check comes first.
struct CheckCase {
    const char* name;
    Entries spoil;  // typed over a whole good contract
    const char* message;
    const char* focus;
};

struct AddCase {
    const char* name;
    const char* className;
    int menuItem;  // 0: no menu item opens it
    bool dialog;   // a dialog of the shell, not a child window
    const char* caption;
    const char* file;
    const char* table;
    const char* accept;
    const char* close;
    // The window has a control for the dealer that is never shown. Its content must not reach the
    // row.
    const char* hiddenDealer;
    const char* focusOnOpen;
    std::vector<const char*> enterWalk;  // where each Enter moves the focus from there
    Entries contract;
    // Values as they read back from the file: dates as year, month and day without separators,
    // amounts with their decimals, and "" for a field that was left blank. That sets "0.00", a
    // zero that was stored, apart from a field the window never wrote.
    std::map<std::string, std::string> stored;  // DLR_ID aside
    // Shows which entries are cleared and which stay. Kept text appears as the window holds it, so
    // "495.5" stays "495.5" here although the file has "495.50".
    Entries afterSave;                          // what the window shows for the next contract
    const char* focusAfterSave;
    std::vector<CheckCase> checks;
    const char* lockText;
};
// Gives the test library a short name to print in place of the whole structure.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

const char* const kNameMissing = "Customer Name needs to be filled in!";
const char* const kNoDate = "Must enter a Date!";
const char* const kAmountZero = "Amount Due Can't be Zero";
const char* const kZarvoLock = "ZARVO Database in use by another user. Try again later.";
// Two windows share this text although they write to different tables, GAP and GAP_SG. The GAP_PIN
// window has a text of its own.
const char* const kGapLock = "GAP Database in use by another user. Try again later.";

// The dealer current when the window opens, and the one at Accept.
constexpr long kOpeningDealer = 12, kDealerAtAccept = 7;

// The order counts, since later tests pick cases by index. Entries carry stray blanks and small
// letters on purpose: "  smith  " must be stored as "SMITH", while a product keeps its leading
// blanks and "  gap plus" becomes "  GAP PLUS". The premium check looks at the sum, so 12.50 and
// -12.50 are refused just as two zeros are, yet 0 with 40.25 passes. A negative amount alone is
// accepted, as -75 shows. An impossible date such as 02/30/2006 counts as no date.
const std::vector<AddCase> kCases = {
    {.name = "CreditLifePolicy",
     .className = "ADD_CREDIT",
     .menuItem = 24859,
     .caption = "Credit Life Policies",
     .file = "Zarvo.dbf",
     .table = "ZARVO",
     .accept = "PBACCEPT",
     .close = "PBCANCEL",
     .hiddenDealer = "DLR_ID",
     .focusOnOpen = "MNAME",
     .enterWalk = {"MPOL_NO", "MCLPREM", "MAHPREM", "PBACCEPT"},
     .contract = {{"MNAME", "  smith  "}, {"MPOL_NO", " cl-100"}, {"MCLPREM", "125.50"}, {"MAHPREM", "12.5"}},
     .stored = {{"NAME", "SMITH"}, {"POL_NO", "CL-100"}, {"CLPREM", "125.50"}, {"AHPREM", "12.50"},
                {"CCLPREM", ""}, {"CAHPREM", ""}},
     .afterSave = {{"MNAME", ""}, {"MPOL_NO", ""}, {"MCLPREM", "0.00"}, {"MAHPREM", "0.00"}},
     .focusAfterSave = "MNAME",
     .checks = {{"NameOfBlanks", {{"MNAME", "   "}}, kNameMissing, "MNAME"},
                {"NameAndPolicyEmpty", {{"MNAME", ""}, {"MPOL_NO", ""}}, kNameMissing, "MNAME"},
                {"NoPolicyNumber", {{"MPOL_NO", "  "}}, "You must enter a Policy Number", "MPOL_NO"},
                {"NoPremium", {{"MCLPREM", "0"}, {"MAHPREM", ""}},
                 "You must enter an Amount in CL Prem or AH Prem", "MCLPREM"},
                {"PremiumsCancelOut", {{"MCLPREM", "12.50"}, {"MAHPREM", "-12.50"}},
                 "You must enter an Amount in CL Prem or AH Prem", "MCLPREM"}},
     .lockText = kZarvoLock},
    {.name = "CreditLifeCancellation",
     .className = "ADD_CANCEL",
     .menuItem = 24860,
     .caption = "Credit Life Cancelations",
     .file = "Zarvo.dbf",
     .table = "ZARVO",
     .accept = "PBACCEPT",
     .close = "PRCANCEL",
     .hiddenDealer = "DLR_ID",
     .focusOnOpen = "MNAME",
     .enterWalk = {"MPOL_NO", "MCCLPREM", "MCAHPREM", "PBACCEPT"},
     .contract = {{"MNAME", "jones "}, {"MPOL_NO", "cl-100"}, {"MCCLPREM", "0"}, {"MCAHPREM", "40.25"}},
     .stored = {{"NAME", "JONES"}, {"POL_NO", "CL-100"}, {"CLPREM", ""}, {"AHPREM", ""}, {"CCLPREM", "0.00"},
                {"CAHPREM", "40.25"}},
     .afterSave = {{"MNAME", ""}, {"MPOL_NO", ""}, {"MCCLPREM", "0.00"}, {"MCAHPREM", "0.00"}},
     .focusAfterSave = "MNAME",
     .checks = {{"NameOfBlanks", {{"MNAME", " "}}, kNameMissing, "MNAME"},
                {"NoPolicyNumber", {{"MPOL_NO", ""}}, "You must enter a Policy Number", "MPOL_NO"},
                {"NoPremium", {{"MCCLPREM", "0.00"}, {"MCAHPREM", "0"}},
                 "You must enter an Amount in CL Prem or AH Prem", "MCCLPREM"}},
     .lockText = kZarvoLock},
    {.name = "Gap",
     .className = "ADD_GAP",
     .menuItem = 24861,
     .caption = "Enter Gap Contracts",
     .file = "Gap.dbf",
     .table = "GAP",
     .accept = "PBACCEPT",
     .close = "PBCANCEL",
     .hiddenDealer = "MDLR_ID",
     .focusOnOpen = "MAPP_DTE",
     .enterWalk = {"MNAME", "MWAV_NO", "MTERM", "MREM_DUE", "PBACCEPT"},
     .contract = {{"MAPP_DTE", "03/07/2006"}, {"MNAME", " jones"}, {"MWAV_NO", " w-77 "}, {"MTERM", "0"},
                  {"MREM_DUE", "350"}},
     .stored = {{"DATE", "20060307"}, {"NAME", "JONES"}, {"PREFIX", ""}, {"WAV_NO", "W-77"}, {"TERM", "0"},
                {"REM_DUE", "350.00"}},
     .afterSave = {{"MAPP_DTE", "03/07/2006"}, {"MNAME", ""}, {"MWAV_NO", ""}, {"MTERM", "0"},
                   {"MREM_DUE", "350"}},
     .focusAfterSave = "MAPP_DTE",
     .checks = {{"NoDate", {{"MAPP_DTE", ""}}, kNoDate, "MAPP_DTE"},
                {"NeitherDateNorName", {{"MAPP_DTE", ""}, {"MNAME", ""}}, kNoDate, "MAPP_DTE"},
                {"ImpossibleDate", {{"MAPP_DTE", "02/30/2006"}}, kNoDate, "MAPP_DTE"},
                {"NameOfBlanks", {{"MNAME", "   "}}, kNameMissing, "MNAME"},
                {"WaiverOfBlanks", {{"MWAV_NO", "  "}}, "You must enter a Policy or Waiver Number", "MWAV_NO"},
                {"AmountZero", {{"MREM_DUE", "0.00"}}, kAmountZero, "MREM_DUE"}},
     .lockText = kGapLock},
    {.name = "SafeGuard",
     .className = "ADDGAP",
     .caption = "Add Safe-Guard Contracts",
     .file = "GAP_SG.DBF",
     .table = "GAP_SG",
     .accept = "PBACCEPT",
     .close = "PBCANCEL",
     .hiddenDealer = "MDLR_ID",
     .focusOnOpen = "MCT_DTE",
     .enterWalk = {"MNAME", "MPRODUCT", "MTERM", "MREM_DUE", "PBACCEPT"},
     .contract = {{"MCT_DTE", "03/07/2006"}, {"MNAME", "  brown "}, {"MPRODUCT", "  gap plus"}, {"MTERM", "60"},
                  {"MREM_DUE", "495.5"}},
     .stored = {{"CT_DTE", "20060307"}, {"NAME", "BROWN"}, {"PRODUCT", "  GAP PLUS"}, {"TERM", "60"},
                {"REM_DUE", "495.50"}},
     .afterSave = {{"MCT_DTE", "03/07/2006"}, {"MNAME", ""}, {"MPRODUCT", "  GAP PLUS"}, {"MTERM", "0"},
                   {"MREM_DUE", "495.5"}},
     .focusAfterSave = "MCT_DTE",
     .checks = {{"NoDate", {{"MCT_DTE", ""}}, kNoDate, "MCT_DTE"},
                {"NeitherDateNorProduct", {{"MCT_DTE", ""}, {"MPRODUCT", ""}}, kNoDate, "MCT_DTE"},
                {"NameOfBlanks", {{"MNAME", "  "}}, kNameMissing, "MNAME"},
                {"NoProduct", {{"MPRODUCT", ""}}, "You must enter a Product Name", "MPRODUCT"},
                {"TermZero", {{"MTERM", "0"}}, "You must enter a Term", "MTERM"},
                {"AmountZero", {{"MREM_DUE", ""}}, kAmountZero, "MREM_DUE"}},
     .lockText = kGapLock},
    {.name = "DiversifiedGap",
     .className = "ADD_GAP_PIN",
     .dialog = true,
     .caption = "Add Diversified Gap",
     .file = "Gap_Pin.dbf",
     .table = "GAP_PIN",
     .accept = "ACCEPTPB",
     .close = "DONEPB",
     .hiddenDealer = "MDLR_ID",
     .focusOnOpen = "MAPP_DATE",
     .enterWalk = {"MMAKE", "MMODEL", "MYEAR", "MVIN", "MS_P", "MREM_DUE", "ACCEPTPB"},
     .contract = {{"MNAME", " green "}, {"MAPP_DATE", "03/07/2006"}, {"MMAKE", " ford"}, {"MMODEL", "f-150"},
                  {"MYEAR", "2004"}, {"MVIN", "a1b2c3"}, {"MS_P", "x"}, {"MREM_DUE", "-75"}},
     .stored = {{"NAME", "GREEN"}, {"APP_DATE", "20060307"}, {"MAKE", " FORD"}, {"MODEL", "F-150"},
                {"YEAR", "2004"}, {"VIN", "A1B2C3"}, {"S_P", "X"}, {"REM_DUE", "-75.00"}},
     .afterSave = {{"MNAME", ""}, {"MAPP_DATE", "03/07/2006"}, {"MMAKE", " FORD"}, {"MMODEL", ""}, {"MYEAR", "0"},
                   {"MVIN", ""}, {"MS_P", "X"}, {"MREM_DUE", "-75"}},
     .focusAfterSave = "MNAME",
     .checks = {{"NameOfBlanks", {{"MNAME", "  "}}, kNameMissing, "MNAME"},
                {"NeitherNameNorDate", {{"MNAME", ""}, {"MAPP_DATE", ""}}, kNameMissing, "MNAME"},
                {"NoDate", {{"MAPP_DATE", ""}}, kNoDate, "MAPP_DATE"},
                {"MakeOfBlanks", {{"MMAKE", " "}}, "You must enter a Make for this vehicle", "MMAKE"},
                {"NoModel", {{"MMODEL", ""}}, "You must enter a Model for this vehicle", "MMODEL"},
                {"YearZero", {{"MYEAR", "0"}}, "You must enter a Year for this vehicle", "MYEAR"},
                {"NoYear", {{"MYEAR", ""}}, "You must enter a Year for this vehicle", "MYEAR"},
                {"VinOfBlanks", {{"MVIN", "   "}}, "You must enter the last 6 of the VIN", "MVIN"},
                {"NoStandardOrPlus", {{"MS_P", " "}}, "You must enter a S for Standard or P for Plus", "MS_P"},
                {"AmountZero", {{"MREM_DUE", "0"}}, kAmountZero, "MREM_DUE"}},
     .lockText = "GAP_PIN Database in use by another user. Try again later."},
};

class AddWindow : public InsuranceTest {
protected:
    void OpenWindow(const AddCase& c) {
        // Today is fixed at two days after the contracts' date, so results do not depend on the
        // day the tests run.
        rt::SetTodayForTesting(rt::Date::FromYmd(2006, 3, 9));
        // Set before the window opens, so that a window taking the dealer at that moment would be
        // caught by the tests that change it later.
        frame::CURRENT_DLR_ID = kOpeningDealer;
        window_ = dynamic_cast<forms::AddWindowBase*>(Open(c.className, c.menuItem));
        // A failed assertion here leaves just this helper, not the test that called it.
        ASSERT_NE(window_, nullptr);
    }
    gui::DATAWINDOW& W() const { return window_->Window(); }
    void TypeAll(const Entries& entries) {
        // Typed in the order of the list, so a control named again in a later list ends up with
        // the later text.
        for (const Entry& e : entries) Type(W(), e.control, e.text);
    }
    std::vector<StoredRow> Rows(const AddCase& c) const { return Stored(c.file); }
    // The dealer is added here because it depends on the test and not on the window: 7 where the
    // test changes it before Accept, 12 where it does not.
    StoredRow Expected(const AddCase& c, long dealer) const {
        StoredRow row{c.stored};
        row.fields["DLR_ID"] = std::to_string(dealer);
        return row;
    }
    bool Closed() const { return !window_ || W().IsClosed(); }

    forms::AddWindowBase* window_ = nullptr;
};

class AddWindows : public AddWindow, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddWindows, OpensEmptyWithTheFocusWhereTheClerkStarts) {
    const AddCase& c = GetParam();
    OpenWindow(c);
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(W().Caption(), c.caption);
    EXPECT_EQ(W().HyperLabel().Name(), c.className);
    EXPECT_EQ(W().Handle()->isWindow(), c.dialog);  // a dialog, or a child window of the shell
    EXPECT_FALSE(W().Control(c.hiddenDealer)->IsVisible());
    // Two of the windows hold a table object of their own from the moment they open: the
    // Safe-Guard one and the dialog. The other three have none.
    EXPECT_EQ(W().Server() != nullptr, std::string(c.className) == "ADDGAP" || c.dialog);
    for (const Entry& e : c.contract) {
        // An empty number shows as 0 or 0.00 depending on its decimals, and the rest must be
        // blank, so all three forms count as empty once trimmed.
        const std::string shown = rt::Trim(Text(W(), e.control));
        EXPECT_TRUE(shown.empty() || shown == "0" || shown == "0.00") << e.control << " shows " << shown;
    }
    EXPECT_EQ(Focused(W()), c.focusOnOpen);
    // Enter walks the visible edits in their order, on to Accept.
    for (const char* next : c.enterWalk) {
        // The key goes to whatever has the focus at that moment, so each step starts where the
        // last one ended and one wrong move fails the rest of the walk. The Diversified Gap walk
        // starts at the date, which is why the name is not in it.
        QTest::keyClick(W().Handle()->window()->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(Focused(W()), next);
    }
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_P(AddWindows, SaveWritesOneRowForTheDealerAtAcceptAndPreparesTheNextContract) {
    const AddCase& c = GetParam();
    OpenWindow(c);
    TypeAll(c.contract);
    // Puts a wrong dealer into the hidden control. Together with the change on the next line there
    // are three candidates, 999, 12 and 7, and only 7 may be stored.
    W().FieldPut(c.hiddenDealer, rt::Value(999));  // never the row's dealer
    frame::CURRENT_DLR_ID = kDealerAtAccept;
    Click(W(), c.accept);
    // The text after << is evaluated only when the check fails, and then there is at least one
    // box, so front() is never called on an empty list.
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();
    // Compares the whole list, so a second row would fail as surely as a wrong field.
    EXPECT_EQ(Rows(c), std::vector<StoredRow>{Expected(c, kDealerAtAccept)});
    for (const Entry& e : c.afterSave) EXPECT_EQ(Text(W(), e.control), e.text) << e.control;
    EXPECT_EQ(Focused(W()), c.focusAfterSave);
    EXPECT_FALSE(Closed());

    // Nothing new typed: the name was cleared, so the next Accept stops there.
    Click(W(), c.accept);
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kNameMissing});
    EXPECT_EQ(Focused(W()), "MNAME");
    // The refused Accept must not have added a second row.
    EXPECT_EQ(Rows(c).size(), 1u);
}

TEST_P(AddWindows, AContractTypedByMouseAndKeysAloneIsSaved) {
    const AddCase& c = GetParam();
    OpenWindow(c);
    frame::CURRENT_DLR_ID = kDealerAtAccept;
    // A click into each field (numbers show 0 or 0.00 there), the keys, Enter.
    for (const Entry& e : c.contract) {
        QLineEdit* edit = W().ControlAs<gui::SINGLELINEEDIT>(e.control)->Edit();
        // The click matters for numbers: the typed digits have to replace the 0 that is shown and
        // not be added to it.
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClicks(edit, QString::fromLatin1(e.text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Enter on the focused Accept button.
    W().Control(c.accept)->SetFocus();
    // Accept must also work from the keyboard, with the focus on the button and no mouse click.
    QTest::keyClick(W().Control(c.accept)->Handle(), Qt::Key_Return);
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();
    EXPECT_EQ(Rows(c), std::vector<StoredRow>{Expected(c, kDealerAtAccept)});
    EXPECT_EQ(Focused(W()), c.focusAfterSave);
}

TEST_P(AddWindows, CancelStoresNothingAndAsksNothing) {
    const AddCase& c = GetParam();
    OpenWindow(c);
    TypeAll(c.contract);
    // The closing button goes by a different name in some windows, PRCANCEL or DONEPB for
    // instance, so it comes from the case.
    Click(W(), c.close);
    Settle();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(Rows(c).empty());
}

TEST_P(AddWindows, CtrlDDoesNothing) {
    const AddCase& c = GetParam();
    // One row is there beforehand. Had Ctrl+D deleted it the count would be 0, and had it saved
    // the typed contract the count would be 2.
    frametest::FrameTest::AddContracts(c.table, 1, 5);
    OpenWindow(c);
    TypeAll(c.contract);
    CtrlD(W());
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_FALSE(Closed());
    EXPECT_EQ(VisibleRows(c.table), 1);
}

TEST_P(AddWindows, TableLockedByAnotherProcessGivesTheLockTextAndLeavesNoRow) {
    const AddCase& c = GetParam();
    OpenWindow(c);
    TypeAll(c.contract);
    {
        // The other process opens the table shared and locks the file, so the window can open the
        // table but cannot add to it. The lock lasts until the end of the block.
        frametest::Holder holder(c.table, true, [](rdd::DBSERVER& t) { return t.FLock(); });
        ASSERT_TRUE(holder.Holding());
        Click(W(), c.accept);
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
        EXPECT_EQ(boxes_.Shown()[0].text, c.lockText);
        EXPECT_TRUE(Rows(c).empty());
        // One entry is enough to show that the window was not cleared; it appears in capitals
        // because the edits raise small letters.
        EXPECT_EQ(Text(W(), c.contract[1].control), rt::Upper(c.contract[1].text));
    }
    // Accept again once the lock is gone: the same entries are saved.
    Click(W(), c.accept);
    // The dealer was not changed in this test, so the row carries the one set when the window
    // opened, 12.
    EXPECT_EQ(Rows(c), std::vector<StoredRow>{Expected(c, kOpeningDealer)});
}

TEST_P(AddWindows, TableHeldExclusivelyGivesItsDescriptionOnceAndKeepsTheEntries) {
    const AddCase& c = GetParam();
    {
        // Held before the window opens: a window's own table object fails
        // to open too, without a word.
        frametest::Holder holder(c.table, false, [](rdd::DBSERVER&) { return true; });
        ASSERT_TRUE(holder.Holding());
        OpenWindow(c);
        EXPECT_TRUE(boxes_.Shown().empty());
        TypeAll(c.contract);
        // Taken after the window has opened, so a table object made by the window itself is not
        // counted among the tries.
        const uint32_t made = tables::TablesMade();
        Click(W(), c.accept);
        EXPECT_EQ(tables::TablesMade() - made, 10u);  // ten tries, one right after the other
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
        // The text comes from the failed open and not from the case, so only a part of it is
        // compared.
        EXPECT_NE(boxes_.Shown()[0].text.find("in use"), std::string::npos) << boxes_.Shown()[0].text;
        EXPECT_FALSE(Closed());
        // The entries must be as typed apart from the capitals: "  smith  " keeps its blanks as "
        // SMITH  ", since trimming belongs to a save that works.
        for (const Entry& e : c.contract) EXPECT_EQ(Text(W(), e.control), rt::Upper(e.text)) << e.control;
    }
    // Read after the block has ended, when the exclusive hold no longer keeps others out of the
    // file.
    EXPECT_TRUE(Rows(c).empty());
    Click(W(), c.accept);
    EXPECT_EQ(Rows(c).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Windows, AddWindows, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every check of every window, failing in turn.
struct WindowCheck {
    // Both pointers lead into kCases, which is constant and lives as long as the program, so they
    // stay valid.
    const AddCase* window;
    const CheckCase* check;
};
void PrintTo(const WindowCheck& c, std::ostream* os) { *os << c.window->name << "." << c.check->name; }

std::vector<WindowCheck> AllChecks() {
    std::vector<WindowCheck> out;
    // Both loops go by reference. With copies, the stored addresses would be those of loop
    // variables that are gone after each round.
    for (const AddCase& w : kCases)
        for (const CheckCase& c : w.checks) out.push_back({&w, &c});
    return out;
}

class AddWindowChecks : public AddWindow, public ::testing::WithParamInterface<WindowCheck> {};

TEST_P(AddWindowChecks, FirstFailingCheckIsTheOnlyOneShownAndNothingIsStored) {
    const AddCase& w = *GetParam().window;
    const CheckCase& c = *GetParam().check;
    OpenWindow(w);
    TypeAll(w.contract);
    // Typed over the good contract, so the spoiled entries are the sole reason for a refusal.
    TypeAll(c.spoil);
    const uint32_t made = tables::TablesMade();
    Click(W(), w.accept);
    // The checks come before any table is opened, so a clerk's mistake is reported even when the
    // table is held elsewhere.
    EXPECT_EQ(tables::TablesMade(), made);  // a failed check opens no table
    ASSERT_EQ(boxes_.Shown().size(), 1u) << ::testing::PrintToString(Texts(boxes_.Shown()));
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text, c.message);
    EXPECT_EQ(Focused(W()), c.focus);
    EXPECT_TRUE(Rows(w).empty());
    // A failed check changes no entry.
    for (const Entry& e : c.spoil) EXPECT_EQ(Text(W(), e.control), rt::Upper(e.text)) << e.control;
}

// The window's name goes in front because check names such as NameOfBlanks occur in several
// windows, and test names must differ within a suite.
INSTANTIATE_TEST_SUITE_P(Checks, AddWindowChecks, ::testing::ValuesIn(AllChecks()), [](const auto& info) {
    return std::string(info.param.window->name) + "_" + info.param.check->name;
});

// Numbers are refused where they are typed once they would not fit their
// field; the sign takes one of the whole places.
struct WidthCase {
    const AddCase* window;
    const char* control;
    const char* typed;
    const char* shown;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.window->name << " " << c.control << " " << c.typed; }

class AddWindowNumbers : public AddWindow, public ::testing::WithParamInterface<WidthCase> {};

// Refused characters are dropped one by one while those after them are still tried. Of
// "123456.789" the 6 finds no room, the point and 78 are taken, and the 9 is one decimal too many,
// which leaves "12345.78".
TEST_P(AddWindowNumbers, WiderThanTheirFieldAreRefusedAtEntry) {
    const WidthCase& c = GetParam();
    OpenWindow(*c.window);
    Type(W(), c.control, c.typed);
    EXPECT_EQ(Text(W(), c.control), c.shown);
}

// The pairs with a sign show that it uses up a place: a term takes 123 but only -12, a year 1234
// but only -200. The index is part of the test name because a window and even a control can occur
// more than once.
INSTANTIATE_TEST_SUITE_P(
    Fields, AddWindowNumbers,
    ::testing::Values(WidthCase{&kCases[0], "MCLPREM", "123456.789", "12345.78"},
                      WidthCase{&kCases[1], "MCAHPREM", "-99999.99", "-9999.99"},
                      WidthCase{&kCases[2], "MTERM", "1234", "123"},
                      WidthCase{&kCases[3], "MTERM", "1234", "123"},
                      WidthCase{&kCases[3], "MTERM", "-123", "-12"},
                      WidthCase{&kCases[4], "MYEAR", "12345", "1234"},
                      WidthCase{&kCases[4], "MYEAR", "-2006", "-200"},
                      WidthCase{&kCases[4], "MREM_DUE", "-12345.5", "-1234.5"}),
    [](const auto& info) { return std::string(info.param.window->name) + "_" + std::to_string(info.index); });

class SafeGuardProduct : public AddWindow {};

// The product check differs from the name check: an empty product is refused, but one made of
// blanks passes.
TEST_F(SafeGuardProduct, OfBlanksOnlyPassesAndIsStoredAsTyped) {
    const AddCase& c = kCases[3];
    OpenWindow(c);
    TypeAll(c.contract);
    Type(W(), "MPRODUCT", "   ");
    Click(W(), c.accept);
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();
    ASSERT_EQ(Rows(c).size(), 1u);
    // Trailing blanks are dropped when the file is read back, so three blanks come out as "",
    // while the window still shows all three for the next contract.
    EXPECT_EQ(Rows(c)[0].fields.at("PRODUCT"), "");
    EXPECT_EQ(Text(W(), "MPRODUCT"), "   ");
}

}  // namespace
}  // namespace insurancetest
