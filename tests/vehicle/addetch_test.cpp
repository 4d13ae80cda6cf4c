// The etch add window: opened from the File menu for the current dealer,
// its eight ordered checks, the row it writes, what it keeps for the next
// contract, numbers that do not fit their field, a dealer table held by
// another process at opening or at Accept, and a save refused while another
// table object or another process holds the etch table's lock.
#include "etch_fixture.h"

#include "frame/session.h"
#include "vehicle/addetch.h"

#include "gui/controls.h"
#include "tables/etch.h"

#include <functional>

namespace vehicletest {
namespace {

constexpr int kNewEtch = 24857;  // File, "New Etch Policy -New AFI"
const char* const kLockText = "Data Server in use by another user. Try again later.";
const char* const kDealerTableInUse = "Dealer Database in use by another user. Try again later.";
const rt::Date kDay = rt::Date::FromYmd(2006, 3, 7);

// Fixture for the add window. Tests open it, type a contract and compare the stored rows with
// Saved, whose defaults match what TypeContract enters, so a change to the date, term or amount in
// one must be made in the other.
class AddEtch : public EtchTest {
protected:
    // Today is fixed before a test can open the window, so that nothing depends on the day the
    // tests run.
    AddEtch() { rt::SetTodayForTesting(kDay); }
    // Sends the menu command to the shell, then looks for the resulting child window. A missing
    // window is recorded as a failure but null is still returned, because a fatal assertion cannot
    // be used in a function that returns a value.
    vehicle::ADDETCH* Open() {
        Shell()->MenuCommand(kNewEtch);
        window_ = ChildOfShell<vehicle::ADDETCH>();
        EXPECT_NE(window_, nullptr);
        return window_;
    }
    // A whole contract, typed as a clerk types it.
    void TypeContract(const std::string& name, const std::string& vin, const std::string& code) {
        Type(*window_, "MAPP_DTE", "03/07/2006");
        Type(*window_, "MLNAME", name);
        Type(*window_, "METCH_CDE", code);
        Type(*window_, "MVIN", vin);
        Type(*window_, "MTERM", "3");
        Type(*window_, "MAMT_DUE", "125.50");
    }
    // The row expected after a save. Its fname joins the account, an underscore and the month, day
    // and year without leading zeros: AB12 on 7 March 2006 gives AB12_372006. Today and the typed
    // date are the same day here, so these tests do not tell which of them supplies it.
    static EtchRow Saved(long dealer, const std::string& name, const std::string& vin, const std::string& code) {
        return EtchRow{.dealer = dealer, .account = "AB12", .fname = "AB12_372006", .lname = name, .vin = vin,
                       .code = code, .status = "A", .date = kDay, .amount = 125.5, .term = 3};
    }

    vehicle::ADDETCH* window_ = nullptr;
};

TEST_F(AddEtch, OpensWithTheCurrentDealersAccountAndName) {
    Open();
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->Caption(), "Add Etch Contracts");
    EXPECT_EQ(rt::RTrim(Text(*window_, "METCH_ID")), "AB12");
    EXPECT_EQ(Text(*window_, "MDEALER"), "BAYSIDE AUTO");
    EXPECT_TRUE(window_->ControlAs<gui::SINGLELINEEDIT>("METCH_ID")->IsReadOnly());
    EXPECT_TRUE(window_->ControlAs<gui::SINGLELINEEDIT>("MDEALER")->IsReadOnly());
    // The hidden controls still carry values: MDLR_ID already holds the current dealer's number,
    // as the next expectation shows.
    for (const char* hidden : {"MDLR_ID", "ME_STATUS", "MFNAME"}) EXPECT_FALSE(window_->Control(hidden)->IsVisible()) << hidden;
    EXPECT_EQ(window_->Get("MDLR_ID").AsInt(), kBayside);
    for (const char* empty : {"MAPP_DTE", "MLNAME", "METCH_CDE", "MVIN"}) EXPECT_EQ(rt::Trim(Text(*window_, empty)), "") << empty;
    EXPECT_EQ(window_->Get("MTERM").AsNumber(), 0);
    EXPECT_EQ(window_->Get("MAMT_DUE").AsNumber(), 0);
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");
    EXPECT_TRUE(window_->EnterMovesToNextField());
    // The account cannot be typed over.
    Type(*window_, "METCH_ID", "ZZ");
    EXPECT_EQ(rt::RTrim(Text(*window_, "METCH_ID")), "AB12");
}

// One way to break a good contract, with the single message and the focused control that must
// follow. An empty spoil function means the dealer itself is what fails.
struct CheckCase {
    const char* name;
    long dealer;                                  // the current dealer when the window opens
    std::function<void(AddEtch&, gui::WINDOW&)> spoil;  // after a whole good contract
    const char* message;
    const char* focus;
};
// Lets the test framework print a failing case by its name instead of dumping the bytes of the
// struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// AddEtch is already a test fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class AddEtchChecks : public AddEtch, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(AddEtchChecks, FirstFailingCheckIsReportedAndNothingIsWritten) {
    const CheckCase& c = GetParam();
    // The dealer is set before opening because the window looks up its account and name at that
    // point.
    frame::CURRENT_DLR_ID = c.dealer;
    Open();
    TypeContract("SMITH", "ABC123", "E100");
    // Spoiling comes after the whole contract is typed, so the other entries are good and cannot
    // cause the message.
    c.spoil(*this, *window_);
    EXPECT_FALSE(window_->PBACCEPT());
    // Exactly one box means that checking stops at the first failure. This is an ASSERT because
    // the lines below index the first box.
    ASSERT_EQ(boxes_.Shown().size(), 1u) << ::testing::PrintToString(Texts(boxes_.Shown()));
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text, c.message);
    EXPECT_EQ(Focused(*window_), c.focus);
    EXPECT_TRUE(EtchRows().empty());
    // The session's etch account is set by a successful save, so a refused one must leave it
    // empty.
    EXPECT_EQ(frame::CURRENT_ETCH_ID, "");
}

void TypeInto(gui::WINDOW& w, const char* control, const char* text) { EtchTest::Type(w, control, text); }
// Builds a spoil step that retypes one control. The lambda copies the pointers and not the
// characters, so the arguments must outlive the case; string literals do.
auto Typed(const char* control, const char* text) {
    return [=](AddEtch&, gui::WINDOW& w) { TypeInto(w, control, text); };
}

// The cases follow the order of the checks. Each name becomes part of a test name, so it may hold
// only letters and digits and must be unique. An impossible date such as 02/30/2006 counts as no
// date, and a lone minus sign as no term.
INSTANTIATE_TEST_SUITE_P(
    Checks, AddEtchChecks,
    ::testing::Values(
        CheckCase{"DealerWithoutAccount", kNoAccount, [](AddEtch&, gui::WINDOW&) {},
                  "You must enter a Valid Dealer Number", "METCH_ID"},
        CheckCase{"DealerNotInTheTable", kNoDealer, [](AddEtch&, gui::WINDOW&) {}, "That is Not a Valid Dealer",
                  "METCH_ID"},
        CheckCase{"NoDate", kBayside, Typed("MAPP_DTE", ""), "Must enter a Date!", "MAPP_DTE"},
        CheckCase{"ImpossibleDate", kBayside, Typed("MAPP_DTE", "02/30/2006"), "Must enter a Date!", "MAPP_DTE"},
        CheckCase{"LastNameOfBlanks", kBayside, Typed("MLNAME", "   "), "Customer Name needs to be filled in!",
                  "MLNAME"},
        CheckCase{"NameCodeAndVinAllBlank", kBayside,
                  [](AddEtch&, gui::WINDOW& w) {
                      // Three entries are blank but only the name is reported, which pins the name
                      // check ahead of those for the code and the VIN.
                      TypeInto(w, "MLNAME", "");
                      TypeInto(w, "METCH_CDE", "");
                      TypeInto(w, "MVIN", "");
                  },
                  "Customer Name needs to be filled in!", "MLNAME"},
        CheckCase{"NoEtchCode", kBayside, Typed("METCH_CDE", " "), "You must enter an Etch Code", "METCH_CDE"},
        CheckCase{"NoVin", kBayside, Typed("MVIN", ""), "You must enter an VIN Number", "MVIN"},
        CheckCase{"TermZero", kBayside, Typed("MTERM", "0"), "You must enter a TERM Number", "MTERM"},
        CheckCase{"TermOnlyASign", kBayside, Typed("MTERM", "-"), "You must enter a TERM Number", "MTERM"},
        CheckCase{"AmountZero", kBayside, Typed("MAMT_DUE", "0.00"), "Amount Due Can't be Zero", "MAMT_DUE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddEtch, AnUnknownDealerEmptiesTheAccountAndEveryLaterAcceptFailsTheFirstCheck) {
    frame::CURRENT_DLR_ID = kNoDealer;
    Open();
    // The name control shows its texts in capitals ("@!").
    EXPECT_EQ(Text(*window_, "MDEALER"), "NOT A RECOGNIZED DEALER");
    EXPECT_EQ(Text(*window_, "METCH_ID"), "NOT A");  // as much of it as the five-character account holds
    TypeContract("SMITH", "ABC123", "E100");
    // The first Accept finds NOT A in the account, so the blank check passes and the dealer lookup
    // fails, which empties the account. The second Accept therefore stops at the blank check, with
    // the other message.
    EXPECT_FALSE(window_->PBACCEPT());
    EXPECT_EQ(rt::Trim(Text(*window_, "METCH_ID")), "");
    EXPECT_FALSE(window_->PBACCEPT());
    EXPECT_EQ(Texts(boxes_.Shown()),
              (std::vector<std::string>{"That is Not a Valid Dealer", "You must enter a Valid Dealer Number"}));
    EXPECT_EQ(rt::Trim(Text(*window_, "MLNAME")), "SMITH");  // only the account was emptied
    EXPECT_TRUE(EtchRows().empty());
}

TEST_F(AddEtch, ADealerTableHeldByAnotherProcessIsSaidSoAndTheAccountIsKept) {
    Open();
    TypeContract("SMITH", "ABC123", "E100");
    {
        // The callback takes no lock and simply returns true: holding the table open is enough to
        // block the dealer lookup. The holder lets go at the end of this block, before the second
        // Accept.
        frametest::Holder holder("NAME", false, [](rdd::DBSERVER&) { return true; });
        ASSERT_TRUE(holder.Holding());
        EXPECT_FALSE(window_->PBACCEPT());
        EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kDealerTableInUse});
        EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
        // A table in use must not be treated like an unknown dealer. If the account were emptied
        // here, the retry below would fail the first check instead of saving.
        EXPECT_EQ(rt::RTrim(Text(*window_, "METCH_ID")), "AB12");
        EXPECT_EQ(FileRows("ETCH"), 0);
    }
    // Once the other workstation lets the table go, the same entries are saved.
    EXPECT_TRUE(window_->PBACCEPT());
    EXPECT_EQ(EtchRows(), std::vector<EtchRow>{Saved(kBayside, "SMITH", "ABC123", "E100")});
}

TEST_F(AddEtch, OpenedWhileAnotherProcessHoldsTheDealerTableItSaysSoAndTakesTheAccountOnceFree) {
    // Held through a pointer so that the table can be released in the middle of the test, while
    // the window stays open.
    auto holder = std::make_unique<frametest::Holder>("NAME", false, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder->Holding());
    Open();
    ASSERT_NE(window_, nullptr);
    // The box list is never cleared in this test, so the counts add up: one message from opening,
    // two after the refused Accept, and still two after the save that succeeds.
    ASSERT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kDealerTableInUse});
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    // Nothing stands in for the account or the name that could not be looked up.
    EXPECT_EQ(rt::Trim(Text(*window_, "METCH_ID")), "");
    EXPECT_EQ(rt::Trim(Text(*window_, "MDEALER")), "");
    // The failed lookup does not stop the window from opening ready for typing, with the focus
    // where it is after a normal opening.
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");
    TypeContract("SMITH", "ABC123", "E100");
    // Accept while the table is still held says so again.
    Click(*window_, "PBACCEPT");
    EXPECT_EQ(Texts(boxes_.Shown()), (std::vector<std::string>{kDealerTableInUse, kDealerTableInUse}));
    EXPECT_EQ(FileRows("ETCH"), 0);
    // Once the other workstation lets the table go, Accept looks the account up and saves.
    holder.reset();
    Click(*window_, "PBACCEPT");
    EXPECT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(EtchRows(), std::vector<EtchRow>{Saved(kBayside, "SMITH", "ABC123", "E100")});
    // Accept also fills in the account and dealer name that were left blank at opening.
    EXPECT_EQ(rt::RTrim(Text(*window_, "METCH_ID")), "AB12");
    EXPECT_EQ(Text(*window_, "MDEALER"), "BAYSIDE AUTO");
    EXPECT_EQ(rt::RTrim(frame::CURRENT_ETCH_ID), "AB12");
}

TEST_F(AddEtch, EachSaveWritesOneRowAndKeepsDateTermAmountAndAccount) {
    Open();
    // Stray blanks and small letters are typed on purpose. The stored row must be trimmed and in
    // capitals: "  smith " becomes SMITH and " e-100  " becomes E-100.
    TypeContract("  smith ", "abc123", " e-100  ");
    Click(*window_, "PBACCEPT");
    // The streamed text is evaluated only when the expectation fails, and then there is at least
    // one box, so front() is not called on an empty list.
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();
    EXPECT_EQ(EtchRows(), std::vector<EtchRow>{Saved(kBayside, "SMITH", "ABC123", "E-100")});
    EXPECT_EQ(rt::RTrim(frame::CURRENT_ETCH_ID), "AB12");

    // Cleared: last name, VIN, code; kept: the rest. The focus is back on the date.
    for (const char* cleared : {"MLNAME", "MVIN", "METCH_CDE", "MFNAME"}) EXPECT_EQ(rt::Trim(Text(*window_, cleared)), "") << cleared;
    EXPECT_EQ(window_->Get("MAPP_DTE").AsDate(), kDay);
    EXPECT_EQ(window_->Get("MTERM").AsInt(), 3);
    EXPECT_DOUBLE_EQ(window_->Get("MAMT_DUE").AsNumber(), 125.5);
    EXPECT_EQ(rt::RTrim(Text(*window_, "METCH_ID")), "AB12");
    EXPECT_EQ(Text(*window_, "MDEALER"), "BAYSIDE AUTO");
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");

    // The next contract needs only name, VIN and code; the same etch code
    // is taken again, and the row carries the dealer current at the save.
    frame::CURRENT_DLR_ID = 20;
    Type(*window_, "MLNAME", "JONES");
    Type(*window_, "MVIN", "XYZ789");
    Type(*window_, "METCH_CDE", "E-100");
    EXPECT_TRUE(window_->PBACCEPT());
    // Saved always expects account AB12, so the second row pairs dealer 20 with the account still
    // shown in the window: changing the current dealer does not refresh it.
    EXPECT_EQ(EtchRows(), (std::vector<EtchRow>{Saved(kBayside, "SMITH", "ABC123", "E-100"),
                                                Saved(20, "JONES", "XYZ789", "E-100")}));
    EXPECT_TRUE(window_->IsVisible());
}

// The amount check refuses zero, not values below it, so -12.5 goes through with its sign.
TEST_F(AddEtch, ANegativeAmountPassesAndIsStoredAsTyped) {
    Open();
    TypeContract("SMITH", "ABC123", "E100");
    Type(*window_, "MAMT_DUE", "-12.5");
    ASSERT_TRUE(window_->PBACCEPT());
    ASSERT_EQ(EtchRows().size(), 1u);
    EXPECT_DOUBLE_EQ(EtchRows()[0].amount, -12.5);
}

// Keys typed into a numeric control and the text that must remain. The typed string is longer than
// the shown one wherever a key was refused.
struct FitCase {
    const char* control;
    const char* typed;
    const char* shown;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.control << " " << c.typed; }

class AddEtchNumbers : public AddEtch, public ::testing::WithParamInterface<FitCase> {};

// A refused key is dropped by itself and the keys after it are still tried, so the result is not
// simply the start of what was typed.
TEST_P(AddEtchNumbers, KeysThatWouldNotFitTheFieldAreRefused) {
    const FitCase& c = GetParam();
    Open();
    Type(*window_, c.control, c.typed);
    EXPECT_EQ(Text(*window_, c.control), c.shown);
}

// MTERM has one place, so a minus sign fills it and the 5 is refused. MAMT_DUE takes eight
// characters with two decimals: in 123456.789 the 6 and the 9 are refused, leaving 12345.78. A
// minus sign uses one of the places before the point, so -99999.99 loses a 9 while 99999.99 fits
// whole.
INSTANTIATE_TEST_SUITE_P(Fields, AddEtchNumbers,
    ::testing::Values(FitCase{"MTERM", "12", "1"}, FitCase{"MTERM", "-5", "-"}, FitCase{"MTERM", "x7", "7"},
                      FitCase{"MAMT_DUE", "123456.789", "12345.78"}, FitCase{"MAMT_DUE", "-99999.99", "-9999.99"},
                      FitCase{"MAMT_DUE", "99999.99", "99999.99"}),
    [](const auto& info) {
        // The index keeps the names unique, since each control appears in several cases: MTERM_0,
        // MTERM_1 and so on.
        return std::string(info.param.control) + "_" + std::to_string(info.index);
    });

// Says who holds the lock: a second table object in this process or a separate process. Both must
// be refused alike.
struct Locker {
    const char* name;
    bool otherProcess;
};
void PrintTo(const Locker& l, std::ostream* os) { *os << l.name; }

class AddEtchLocked : public AddEtch, public ::testing::WithParamInterface<Locker> {};

TEST_P(AddEtchLocked, SaveIsRefusedWhileTheTableIsLockedAndKeepsTheEntries) {
    Open();
    TypeContract("SMITH", "ABC123", "E100");
    // Only one of the two pointers is filled, depending on the case. Resetting the empty one later
    // does nothing, so the release code serves both cases.
    std::unique_ptr<tables::ETCH> mine;
    std::unique_ptr<frametest::Holder> theirs;
    if (GetParam().otherProcess) {
        // Here the callback takes the file lock itself, and Holding must be true before Accept is
        // tried, or the save could go through unhindered.
        theirs = std::make_unique<frametest::Holder>("ETCH", true, [](rdd::DBSERVER& t) { return t.FLock(); });
        ASSERT_TRUE(theirs->Holding());
    } else {
        // The table class opens shared by default, so what stands in the way is the FLock and not
        // an exclusive open.
        mine = std::make_unique<tables::ETCH>();
        ASSERT_TRUE(mine->FLock());
    }
    EXPECT_FALSE(window_->PBACCEPT());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    // A locked table is reported under Information, unlike the failed checks and the busy dealer
    // table, which use Error.
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_EQ(boxes_.Shown()[0].text, kLockText);
    EXPECT_EQ(frame::CURRENT_ETCH_ID, "");
    // Name and VIN are cleared only after a successful save; the retry below relies on finding
    // them still there.
    EXPECT_EQ(rt::Trim(Text(*window_, "MLNAME")), "SMITH");
    EXPECT_EQ(rt::Trim(Text(*window_, "MVIN")), "ABC123");
    EXPECT_EQ(FileRows("ETCH"), 0);

    // Once the lock is gone the same entries are saved.
    mine.reset();
    theirs.reset();
    EXPECT_TRUE(window_->PBACCEPT());
    EXPECT_EQ(EtchRows(), std::vector<EtchRow>{Saved(kBayside, "SMITH", "ABC123", "E100")});
}

INSTANTIATE_TEST_SUITE_P(Holders, AddEtchLocked,
    ::testing::Values(Locker{"AnotherTableObject", false}, Locker{"AnotherProcess", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddEtch, DoneClosesWithoutSaving) {
    Open();
    TypeContract("SMITH", "ABC123", "E100");
    // QPointer turns null by itself when the widget is destroyed. It is taken before the click,
    // because afterwards window_ may point to a window that no longer exists.
    QPointer<QWidget> handle = window_->Handle();
    Click(*window_, "PBDONE");
    Settle();
    // Closing may either destroy the widget or just hide it, and both count as closed.
    EXPECT_TRUE(handle.isNull() || !handle->isVisible());
    EXPECT_TRUE(EtchRows().empty());
    // Leaving with a complete but unsaved contract brings up no question or warning.
    EXPECT_TRUE(boxes_.Shown().empty());
}

}  // namespace
}  // namespace vehicletest
