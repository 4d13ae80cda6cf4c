// The dealer add window: its checks, the dealer number from the counter
// (taken under the counter's row lock, refused past 999), the written row,
// the confirmation, and two processes adding dealers at the same time.
#include "etch_accounts.h"
#include "frame_fixture.h"

#include "frame/dealers/dealer_counter.h"
#include "frame/dealers/new_dealer.h"

#include "gui/controls.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <set>

namespace frametest {
namespace {

// Drives the dealer add window from opening to the saved row, and checks that a refused entry
// neither uses up a dealer number nor writes a row. The fixture opens the window from the shell's
// menu; tests fill it, accept, and then compare the recorded message boxes, the counter in ID_NUM
// and the rows in NAME. Missing entries, bad accounts, a full, locked or empty counter and a
// dealer table held elsewhere are each refused in turn. The last test runs a second process
// against the same tables.
const char* const kLockText = "Dealer Database in use by another user. Try again later.";

class NewDealer : public FrameTest {
protected:
    NewDealer() {
        Shell()->MenuCommand(24868);  // File, "New Dealer"
        window_ = ChildOfShell<dealers::NEW_DEALER>();
    }
    // Sets just the three entries the window insists on. Phone, CNA and etch account stay as they
    // are, and a dealer is accepted without them.
    void Fill(const char* name, const char* address, const char* csz) {
        window_->Put("MNAME", name);
        window_->Put("MADDRESS", address);
        window_->Put("MCSZ", csz);
    }
    // Asks the window for its own focus widget, not the application, so the answer does not depend
    // on the window being the active one.
    std::string Focused() const {
        QWidget* f = window_->Handle()->window()->focusWidget();
        return f ? f->objectName().toStdString() : std::string();
    }
    static std::vector<long> DealerNumbers() {
        std::vector<long> out;
        rdd::DBSERVER t("NAME", true, true);
        // Walks the whole table, so a number given out twice would appear twice in the result.
        for (t.GoTop(); !t.Eof(); t.SkipNext()) out.push_back(static_cast<long>(t.FieldGet("ID_NO").AsInt()));
        return out;
    }

    dealers::NEW_DEALER* window_ = nullptr;
};

TEST_F(NewDealer, OpensFromTheMenuEmpty) {
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->Caption(), "Add A Dealer");
    for (const char* f : {"MNAME", "MADDRESS", "MCSZ", "MPHONE", "MCNA", "METCH_ID"})
        EXPECT_EQ(window_->Get(f).AsText(), "") << f;
    EXPECT_TRUE(window_->EnterMovesToNextField());
}

TEST_F(NewDealer, EachAcceptedDealerGetsTheNextNumber) {
    Fill("  ACME MOTORS  ", " 1 MAIN ST ", " SPRINGFIELD IL ");
    window_->Put("MPHONE", "555-123-4567");
    window_->Put("MCNA", " C77 ");
    // The blanks around the other entries are trimmed before saving, but the account keeps its
    // leading one: " ab12" is stored as " AB12".
    window_->Put("METCH_ID", " ab12");
    window_->ControlAs<gui::PUSHBUTTON>("PBACCEPT")->Click();
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_EQ(boxes_.Shown()[0].text, "Dealer:   ACME MOTORS successfully added");
    {
        rdd::DBSERVER t("NAME", true, true);
        t.GoTop();
        EXPECT_EQ(t.FieldGet("ID_NO").AsInt(), 1);
        EXPECT_EQ(rt::RTrim(t.FieldGet("NAME").AsText()), "ACME MOTORS");
        EXPECT_EQ(rt::RTrim(t.FieldGet("ADDRESS").AsText()), "1 MAIN ST");
        EXPECT_EQ(rt::RTrim(t.FieldGet("CSZ").AsText()), "SPRINGFIELD IL");
        EXPECT_EQ(rt::RTrim(t.FieldGet("PHONE").AsText()), "555-123-4567");
        EXPECT_EQ(rt::RTrim(t.FieldGet("CNA").AsText()), "C77");
        EXPECT_EQ(rt::RTrim(t.FieldGet("ETCH_ID").AsText()), " AB12");  // as typed, in capitals
    }
    EXPECT_EQ(Counter(), 1);
    for (const char* f : {"MNAME", "MADDRESS", "MCSZ", "MPHONE", "MCNA", "METCH_ID"})
        EXPECT_EQ(window_->Get(f).AsText(), "") << f;
    // After a save the window stays open, emptied and with the focus on the first field, ready for
    // the next dealer.
    EXPECT_EQ(Focused(), "MNAME");

    Fill("SECOND", "2 ELM", "TOWN");
    EXPECT_TRUE(window_->Accept());
    EXPECT_EQ(DealerNumbers(), (std::vector<long>{1, 2}));
    EXPECT_EQ(Counter(), 2);
}

TEST_F(NewDealer, CancelClosesWithoutSavingOrTakingANumber) {
    Fill("ACME", "1 MAIN", "TOWN");
    // The pointer turns null if the window is deleted. It has to be tested before IsClosed below,
    // because window_ would then point to a destroyed object.
    QPointer<QObject> alive(window_);
    window_->ControlAs<gui::PUSHBUTTON>("PBCANCEL")->Click();
    Settle();
    EXPECT_TRUE(alive.isNull() || window_->IsClosed());
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(FileRows("NAME"), 0);
}

struct MissingEntry {
    const char *name, *address, *csz, *message, *focus;
};

void PrintTo(const MissingEntry& e, std::ostream* os) { *os << e.focus; }

class NewDealerChecks : public NewDealer, public ::testing::WithParamInterface<MissingEntry> {};

// Each case expects exactly one message. With all three entries empty only the name is reported,
// and an address of two blanks counts as missing.
TEST_P(NewDealerChecks, StopAtTheFirstMissingEntry) {
    const MissingEntry& c = GetParam();
    Fill(c.name, c.address, c.csz);
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text, c.message);
    EXPECT_EQ(Focused(), c.focus);
    EXPECT_EQ(Counter(), 0);  // no number used
    EXPECT_EQ(FileRows("NAME"), 0);
}

// The focus field doubles as the test's name, so a further case needs a different one: a second
// case for "MCSZ" would clash.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewDealerChecks,
    ::testing::Values(MissingEntry{"", "", "", "Dealer Name needs to be filled in!", "MNAME"},
                      MissingEntry{"ACME", "  ", "X", "Address needs to be filled in!", "MADDRESS"},
                      MissingEntry{"ACME", "1 MAIN", "", "City State and Zip needs to be filled in!", "MCSZ"}),
    [](const ::testing::TestParamInfo<MissingEntry>& info) { return std::string(info.param.focus); });

class NewDealerAccounts : public NewDealer, public ::testing::WithParamInterface<AccountCase> {};

// The account typed key by key (a control character cannot be typed: put).
TEST_P(NewDealerAccounts, AnAccountThatCannotNameATransferFileIsRefusedWhereItIsTyped) {
    const AccountCase& c = GetParam();
    Fill("ACME", "1 MAIN", "TOWN");
    QLineEdit* edit = window_->ControlAs<gui::SINGLELINEEDIT>("METCH_ID")->Edit();
    if (std::string(c.account).find('\t') == std::string::npos) QTest::keyClicks(edit, c.account);
    else window_->Put("METCH_ID", rt::Value(c.account));
    // Shows what the field itself did before anything is accepted: "ab12" has become "AB12", while
    // "ABCDEF" keeps all six characters, so its refusal comes from Accept and not from the typing.
    ASSERT_EQ(rt::RTrim(window_->Get("METCH_ID").AsText()), Stored(c));
    // The grid's separate refusal plays no part here, so "ab12", which the edit window turns down,
    // is taken.
    const bool taken = *c.refusal == 0;
    EXPECT_EQ(window_->Accept(), taken);
    if (taken) {
        ASSERT_EQ(FileRows("NAME"), 1);
        rdd::DBSERVER t("NAME", true, true);
        t.GoTop();
        EXPECT_EQ(rt::RTrim(t.FieldGet("ETCH_ID").AsText()), Stored(c));
        // Read out before the table is closed, as the etch window needs the number to open for
        // this dealer.
        const long dealer = static_cast<long>(t.FieldGet("ID_NO").AsInt());
        t.Close();
        // The etch add window finds the dealer by the account stored.
        if (!Stored(c).empty()) {
            EXPECT_EQ(EtchContractAccount(*Shell(), dealer), Stored(c));
        }
        return;
    }
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text, c.refusal);
    EXPECT_EQ(Focused(), "METCH_ID");
    EXPECT_EQ(rt::RTrim(window_->Get("METCH_ID").AsText()), Stored(c));  // kept for correction
    // The account is checked before a number is taken, so the counter has not moved.
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(FileRows("NAME"), 0);
}

INSTANTIATE_TEST_SUITE_P(Accounts, NewDealerAccounts, ::testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewDealer, CounterAt999RefusesInsteadOfWrapping) {
    // 999 is the last number that can be given. The refusal leaves the counter there and the typed
    // entries in the window.
    SetCounter(999);
    Fill("ACME", "1 MAIN", "TOWN");
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "All dealer numbers up to 999 have been given out, so no dealer can be added.");
    EXPECT_EQ(Counter(), 999);
    EXPECT_EQ(FileRows("NAME"), 0);
    EXPECT_EQ(window_->Get("MNAME").AsText(), "ACME");
}

TEST_F(NewDealer, CounterLockedElsewhereUsesNoNumber) {
    SetCounter(41);
    // The table is opened shared and only its row is locked, so the window can open the counter
    // but cannot get the lock. The next number, 42, must not be used.
    Holder holder("ID_NUM", true, [](rdd::DBSERVER& t) { return t.GoTop() && t.RLock(); });
    ASSERT_TRUE(holder.Holding());
    Fill("ACME", "1 MAIN", "TOWN");
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, kLockText);
    EXPECT_EQ(Counter(), 41);
    EXPECT_EQ(FileRows("NAME"), 0);
}

TEST_F(NewDealer, CounterWithoutItsRowRefuses) {
    {
        // Emptying a table needs it opened unshared, and the block closes it again so that the
        // window can open the counter afterwards.
        rdd::DBSERVER t("ID_NUM", false);
        t.Zap();
    }
    Fill("ACME", "1 MAIN", "TOWN");
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text,
              "The dealer number counter (ID_NUM) has no row, so no dealer number can be given.");
    EXPECT_EQ(FileRows("NAME"), 0);
}

TEST_F(NewDealer, DealerTableHeldElsewhereShowsItsDescriptionAndUsesNoNumber) {
    // The window gives up its own dealer table first; while it had NAME open, the holder could not
    // open it unshared.
    window_->Use(nullptr);
    Holder holder("NAME", false, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder.Holding());
    Fill("ACME", "1 MAIN", "TOWN");
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    // Only a fragment is compared, since the rest of the text is the table's own description of
    // the failure.
    EXPECT_NE(boxes_.Shown()[0].text.find("in use"), std::string::npos) << boxes_.Shown()[0].text;
    EXPECT_EQ(Counter(), 0);
}

TEST_F(NewDealer, TwoProcessesAddingAtOnceNeverShareANumber) {
    constexpr int kEach = 25;
    Child other([](Child& self) {
        // Waits for Go below, so that both processes add their dealers during the same stretch of
        // time.
        self.WaitGo();
        for (int added = 0; added < kEach;) {
            dealers::TakenNumber n = dealers::TakeDealerNumber("busy");
            // Number 0 means none was given, for instance while the other process has the counter
            // locked, so the loop tries again without counting.
            if (n.number == 0) continue;
            rdd::DBSERVER t("NAME");
            // A result other than 0 ends the child early and shows up in the Wait check at the
            // end.
            if (t.Status()) return 1;
            // A refused append loses its number, as the window's save does.
            if (t.Append() && t.FieldPut("ID_NO", rt::Value(n.number)) && t.FieldPut("NAME", rt::Value("OTHER")) &&
                t.Commit())
                ++added;
        }
        return 0;
    });
    other.Go();
    int refused = 0;
    for (int added = 0; added < kEach;) {
        // Filled again on every pass, because a successful save empties the fields.
        Fill("HERE", "1 MAIN", "TOWN");
        if (window_->Accept()) ++added;
        else ++refused;
        // Refusals are expected while the other process is busy; the limit ends the test if the
        // counter never comes free.
        ASSERT_LT(refused, 10000);
    }
    EXPECT_EQ(other.Wait(), 0);
    std::vector<long> numbers = DealerNumbers();
    std::set<long> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.size(), size_t(2 * kEach));
    // The set drops repeats: if both processes had written number 7, it would hold 49 entries
    // against 50 rows.
    EXPECT_EQ(distinct.size(), numbers.size());
    // At least, not equal: a number whose append failed is lost, so the counter may have run past
    // the highest number saved.
    EXPECT_GE(Counter(), *distinct.rbegin());
}

}  // namespace
}  // namespace frametest
