// The dealer selection end to end: the search list, Accept (tables
// emptied, caption, menu items, current dealer) and Cancel, and Accept
// refused while a contract table is in use.
#include "frame_fixture.h"

#include "frame/app.h"
#include "frame/dealers/dealer_selection.h"
#include "frame/dealers/lookups.h"
#include "frame/dealers/search_window.h"
#include "frame/mainmenu.h"
#include "frame/session.h"

#include "gui/controls.h"
#include "gui/menu.h"
#include "rdd/filespec.h"
#include "tables/name.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <set>

namespace frametest {
namespace {

// Drives the dealer choice through its windows, with dealers 5, 12 and 20 on file and dealer 5
// current at the start. The fixture opens the selection window from the shell's menu; Search then
// clicks its button and runs a given action inside the modal list. A chosen dealer is at first
// only held by the selection window, as TakenOver shows, and it is Accept that carries it into the
// session globals, tables, caption and menu. The tests therefore look at both stages, and at what
// must stay untouched when Accept is refused or the choice is cancelled.
const char* const kContractTables[] = {"ETCH", "ZARVO", "DENT", "GAP", "PRE_PAY", "TIRE",
                                       "AUTOSAVE", "GAP_PIN", "PAINT", "COOLSOURCE", "GAP_SG", "XFIT"};

// What the search list does while it is open.
using ListAction = std::function<void(dealers::SEARCHDEALER&)>;

// sendEvent delivers at once, so both events have been handled when this returns. The pair
// matters, since the list ignores a release whose press it did not see.
void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// The row is captured by value because the action runs later, from the timer in Search. Rows count
// from zero in number order: with the fixture's dealers, row 1 is dealer 12 and row 2 is dealer
// 20.
ListAction ChooseRow(int row) {
    return [row](dealers::SEARCHDEALER& list) {
        list.List()->SelectItem(row);
        Key(list.List()->Handle(), Qt::Key_Return);
    };
}

ListAction DoubleClickRow(int row) {
    return [row](dealers::SEARCHDEALER& list) {
        QTreeView* tree = list.List()->List();
        list.List()->SelectItem(row);
        // visualRect answers in viewport coordinates, so the event has to go to the viewport; sent
        // to the tree itself, the point would be off by the header.
        const QPoint at = tree->visualRect(tree->model()->index(row, 0)).center();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &dbl);
    };
}

ListAction Escape() {
    return [](dealers::SEARCHDEALER& list) { Key(list.List()->Handle(), Qt::Key_Escape); };
}

class DealerSelection : public FrameTest {
protected:
    DealerSelection() {
        AddDealer(5, "FIRST MOTORS", "11");
        AddDealer(12, "BAYSIDE AUTO", "AB12");
        AddDealer(20, "THIRD CARS", "33");
        // Two rows in each of these tables let a test tell emptied (0) from untouched (2).
        for (const char* t : {"ETCH", "TIRE", "COOLSOURCE"}) AddContracts(t, 2, 5);
        frame::CURRENT_DLR_ID = 5;
        frame::CURRENT_ETCH_ID = "11";
        shell_ = Shell(&app_);
        shell_->Caption("Zarvo for Windows - FIRST MOTORS");
        Open();
    }
    ~DealerSelection() override {
        // The session globals outlive the fixture, so they are cleared here to keep one test's
        // dealer out of the next.
        frame::CURRENT_DLR_ID = 0;
        frame::CURRENT_ETCH_ID.clear();
    }
    // Edit, "Select Dealer for Session".
    void Open() {
        // Goes through the menu command as a user would. A failed assertion below returns only
        // from this helper, not from the constructor or test that called it.
        shell_->MenuCommand(24883);
        selection_ = ChildOfShell<dealers::DEALERSELECTION>();
        ASSERT_NE(selection_.data(), nullptr);
    }
    // Clicks Search and, while the list is open, does `action` in it.
    void Search(const ListAction& action) {
        bool seen = false;
        // Click does not return while the modal list is open, so the work on the list is queued
        // first and runs inside the list's own event loop.
        QTimer::singleShot(0, [&] {
            auto* w = gui::WINDOW::FromWidget(QApplication::activeModalWidget());
            if (auto* list = dynamic_cast<dealers::SEARCHDEALER*>(w)) {
                seen = true;
                // The rows are copied before the action runs, because the action normally ends the
                // list.
                listRows_ = list->List()->ItemCount();
                const QAbstractItemModel* rows = list->List()->List()->model();
                for (int r = 0; r < listRows_; ++r) listNumbers_.push_back(rows->index(r, 0).data().toString().toStdString());
                action(*list);
            }
            // Closes whatever modal window the action left open; otherwise the Click below would
            // never return and the test would hang.
            if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
        });
        Click("PBSEARCH");
        // Fails the test if no dealer list came up, in which case the action and its checks were
        // silently skipped.
        EXPECT_TRUE(seen);
    }
    void Click(const char* button) { selection_->ControlAs<gui::PUSHBUTTON>(button)->Click(); }
    bool Enabled(int item) const { return shell_->Menu()->IsItemEnabled(item); }
    // Gathers every disabled item, so comparing with noDealer_ also catches an item that was
    // switched off by mistake, not just one that was missed.
    std::set<int> Disabled() const {
        std::set<int> ids;
        for (int id : shell_->Menu()->ItemIds())
            if (!Enabled(id)) ids.insert(id);
        return ids;
    }
    const std::set<int> noDealer_{frame::kNoDealerItems.begin(), frame::kNoDealerItems.end()};
    // A closed window may still exist until it is deleted, so both a cleared pointer and a closed
    // window count as not open.
    bool IsOpen() const { return selection_ && !selection_->IsClosed(); }

    frame::APP app_;
    frame::STANDARDSHELLWINDOW* shell_ = nullptr;
    QPointer<dealers::DEALERSELECTION> selection_;
    int listRows_ = 0;
    // Successive searches append here, while listRows_ is replaced each time; the test that reads
    // the numbers searches once.
    std::vector<std::string> listNumbers_;
};

// Enter on Search opens the list on its key-down; held as a person holds
// it, its key-up comes to the list. A key-up whose key-down the list never
// saw chooses nothing: the clerk's own Enter then takes the row gone to.
TEST_F(DealerSelection, TheKeyUpOfTheEnterThatOpenedTheListChoosesNothing) {
    // Noted inside the action and checked after it, since the list has ended by the time Search
    // returns.
    bool stillOpen = false;
    Search([&](dealers::SEARCHDEALER& list) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(list.List()->Handle(), &release);
        stillOpen = !list.IsClosed();
        list.List()->SelectItem(1);
        Key(list.List()->Handle(), Qt::Key_Return);
    });
    EXPECT_TRUE(stillOpen);
    Click("PBACCEPT");
    EXPECT_EQ(frame::CURRENT_DLR_ID, 12);
}

// The parameter picks the way of choosing: true for a double click, false for Enter. Both must
// lead to the same result.
class DealerSelectionChoice : public DealerSelection, public ::testing::WithParamInterface<bool> {};

TEST_P(DealerSelectionChoice, AcceptEmptiesTheTablesAndMakesTheDealerCurrent) {
    // Without this cancel the items would be enabled from the start, and the checks below could
    // not show that Accept switches them on again. It also closes the window, hence the second
    // Open.
    Click("PBCANCEL");  // switches the no-dealer items off first
    ASSERT_FALSE(Enabled(24857));
    Open();
    Search(GetParam() ? DoubleClickRow(1) : ChooseRow(1));
    EXPECT_EQ(selection_->TakenOver(), 12);
    EXPECT_EQ(selection_->MNAME().AsText(), "BAYSIDE AUTO");
    Click("PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());
    for (const char* t : kContractTables) EXPECT_EQ(FileRows(t), 0) << t;
    EXPECT_EQ(FileRows("NAME"), 3);
    EXPECT_EQ(frame::CURRENT_DLR_ID, 12);
    // The id arrives with the trailing blanks of its field.
    EXPECT_EQ(frame::CURRENT_ETCH_ID, "AB12      ");
    // The name is 12 characters long and comes padded to 35, so 23 blanks follow it in the
    // caption.
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - BAYSIDE AUTO" + std::string(35 - 12, ' '));
    EXPECT_TRUE(Enabled(24857));
    EXPECT_TRUE(Enabled(24865));
    EXPECT_TRUE(Enabled(24881));
    EXPECT_FALSE(Enabled(24905));  // "US Etch Alt" is never switched on again
    EXPECT_FALSE(IsOpen());
}

INSTANTIATE_TEST_SUITE_P(ByEnterAndByDoubleClick, DealerSelectionChoice, ::testing::Bool());

TEST_F(DealerSelection, CancelDisablesTheNoDealerItemsAndKeepsEverything) {
    // A dealer is chosen first so that Cancel has something to discard; dealer 12 must leave no
    // trace in the globals or tables.
    Search(ChooseRow(1));
    Click("PBCANCEL");
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - NO DEALER SELECTED");
    EXPECT_EQ(Disabled(), noDealer_);
    EXPECT_FALSE(Enabled(24857));
    EXPECT_FALSE(Enabled(24905));
    EXPECT_FALSE(Enabled(24881));
    for (int stays : {24863, 24865, 24867, 24868, 24878, 24883}) EXPECT_TRUE(Enabled(stays)) << stays;
    EXPECT_EQ(frame::CURRENT_DLR_ID, 5);
    EXPECT_EQ(frame::CURRENT_ETCH_ID, "11");
    EXPECT_EQ(FileRows("ETCH"), 2);
    EXPECT_FALSE(IsOpen());
}

// Nothing has been taken over yet, so Accept has no dealer to switch to and must leave the tables
// and the current dealer alone.
TEST_F(DealerSelection, AcceptBeforeAnySearchIsACancel) {
    Click("PBACCEPT");
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - NO DEALER SELECTED");
    EXPECT_EQ(Disabled(), noDealer_);
    EXPECT_FALSE(Enabled(24857));
    EXPECT_EQ(FileRows("TIRE"), 2);
    EXPECT_EQ(frame::CURRENT_DLR_ID, 5);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DealerSelection, SearchEndedWithEscapeForgetsTheEarlierChoice) {
    Search(ChooseRow(1));
    EXPECT_EQ(selection_->TakenOver(), 12);
    // The second search ends without a choice, and that clears dealer 12 instead of leaving it for
    // Accept.
    Search(Escape());
    EXPECT_EQ(selection_->TakenOver(), 0);
    EXPECT_EQ(selection_->MNAME().AsText(), "");
    Click("PBACCEPT");
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - NO DEALER SELECTED");
    EXPECT_EQ(FileRows("ETCH"), 2);
    EXPECT_EQ(frame::CURRENT_DLR_ID, 5);
}

// The list opens with the focus on its first row: the clerk's arrows and
// Enter work at once, and Enter on the focused Accept takes the dealer.
struct ListKeys {
    // Serves both as the suffix of the generated test name and as the text printed on failure, so
    // it must be unique and hold only characters valid in a test name.
    const char* name;
    std::vector<Qt::Key> keys;
    long dealer;
};
// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const ListKeys& c, std::ostream* os) { *os << c.name; }

class DealerSelectionKeys : public DealerSelection, public ::testing::WithParamInterface<ListKeys> {};

TEST_P(DealerSelectionKeys, WorkAtOnceInTheListAndThenOnAccept) {
    Search([](dealers::SEARCHDEALER& list) {
        QTreeView* tree = list.List()->List();
        EXPECT_EQ(list.Handle()->focusWidget(), tree);
        EXPECT_EQ(tree->currentIndex().row(), 0);
        for (Qt::Key key : GetParam().keys) QTest::keyClick(tree, key);
    });
    EXPECT_EQ(selection_->TakenOver(), GetParam().dealer);
    QWidget* accept = selection_->Control("PBACCEPT")->Handle();
    // The focus must already be on Accept when the list ends, because the Return below is meant to
    // work without any click or tab.
    EXPECT_EQ(selection_->Handle()->focusWidget(), accept);
    QTest::keyClick(accept, Qt::Key_Return);
    EXPECT_EQ(frame::CURRENT_DLR_ID, GetParam().dealer);
    EXPECT_FALSE(IsOpen());
}

// With three dealers the whole list fits on one page, so PageDown lands on the last row as End
// does. DownDownUpEnter goes from row 0 to 1, 2 and back to 1, which is dealer 12.
INSTANTIATE_TEST_SUITE_P(
    Keys, DealerSelectionKeys,
    ::testing::Values(ListKeys{"EnterTakesTheFirst", {Qt::Key_Return}, 5},
                      ListKeys{"DownEnter", {Qt::Key_Down, Qt::Key_Return}, 12},
                      ListKeys{"DownDownUpEnter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, 12},
                      ListKeys{"EndEnter", {Qt::Key_End, Qt::Key_Return}, 20},
                      ListKeys{"EndHomeEnter", {Qt::Key_End, Qt::Key_Home, Qt::Key_Return}, 5},
                      ListKeys{"PageDownEnter", {Qt::Key_PageDown, Qt::Key_Return}, 20},
                      ListKeys{"EndPageUpEnter", {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Return}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DealerSelection, EnterOnAFocusedButtonPressesThatButtonNotTheDefault) {
    Search(ChooseRow(2));
    QWidget* cancel = selection_->Control("PBCANCEL")->Handle();
    // After a choice the focus is on Accept and the window's default is Search, so moving to
    // Cancel tells all three buttons apart by their effect.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - NO DEALER SELECTED");  // Cancel, not Search
    EXPECT_EQ(frame::CURRENT_DLR_ID, 5);
    EXPECT_FALSE(IsOpen());
}

// The button that Enter presses is the one drawn as the default: after the
// list, Accept; the window's default Search again once the focus leaves
// the buttons.
TEST_F(DealerSelection, TheDefaultLookGoesWithTheFocusedButton) {
    // Focus, and the default look that follows it, are settled only in an active window, so the
    // test waits for activation here and again after the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(selection_->Handle()));
    auto button = [&](const char* name) { return static_cast<QPushButton*>(selection_->Control(name)->Handle()); };
    // Lists all the buttons drawn as default, so two at once would give "PBSEARCH PBACCEPT" and
    // fail the comparison.
    auto defaults = [&] {
        std::string shown;
        for (const char* name : {"PBSEARCH", "PBACCEPT", "PBCANCEL"})
            if (button(name)->isDefault()) shown += (shown.empty() ? "" : " ") + std::string(name);
        return shown;
    };
    EXPECT_EQ(defaults(), "PBSEARCH");
    Search(ChooseRow(1));
    selection_->Handle()->activateWindow();  // back from the list
    ASSERT_TRUE(QTest::qWaitForWindowActive(selection_->Handle()));
    EXPECT_EQ(QApplication::focusWidget(), button("PBACCEPT"));
    EXPECT_EQ(defaults(), "PBACCEPT");
    button("PBCANCEL")->setFocus();
    EXPECT_EQ(defaults(), "PBCANCEL");
    // MNAME is not a button, so the default look has to fall back to Search.
    selection_->Control("MNAME")->Handle()->setFocus();
    EXPECT_EQ(defaults(), "PBSEARCH");
}

TEST_F(DealerSelection, EscapeDoesWhatCancelDoes) {
    Search(ChooseRow(1));
    QWidget* search = selection_->Control("PBSEARCH")->Handle();
    // Escape is sent to a button other than Cancel, which shows that the key works from wherever
    // the focus is.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - NO DEALER SELECTED");
    EXPECT_EQ(Disabled(), noDealer_);
    EXPECT_EQ(frame::CURRENT_DLR_ID, 5);
    EXPECT_EQ(FileRows("ETCH"), 2);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DealerSelection, AcceptIsRefusedWhileAContractTableIsInUse) {
    Search(ChooseRow(1));
    {
        // The inner block sets how long the table stays open: the first Accept meets it in use,
        // and the one after the block finds it free.
        rdd::DBSERVER held("TIRE");  // a contract window of this program has it open
        ASSERT_FALSE(held.Status());
        Click("PBACCEPT");
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
        const std::string& text = boxes_.Shown()[0].text;
        EXPECT_NE(text.find("TIRE"), std::string::npos) << text;
        EXPECT_EQ(text.find("ETCH"), std::string::npos) << text;
        // ETCH and COOLSOURCE are free yet keep their rows, so the check for tables in use has to
        // come before any of them is emptied.
        for (const char* t : {"ETCH", "TIRE", "COOLSOURCE"}) EXPECT_EQ(FileRows(t), 2) << t;
        EXPECT_EQ(frame::CURRENT_DLR_ID, 5);
        EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - FIRST MOTORS");
        EXPECT_TRUE(IsOpen());
    }
    // The refusal left the window open with its choice intact, so the same Accept now goes through
    // without a new search.
    Click("PBACCEPT");
    EXPECT_EQ(frame::CURRENT_DLR_ID, 12);
    EXPECT_EQ(FileRows("TIRE"), 0);
}

TEST_F(DealerSelection, AcceptIsRefusedWhileAnotherWorkstationHoldsTheEtchTable) {
    Search(ChooseRow(2));
    Holder holder("ETCH", true, [](rdd::DBSERVER&) { return true; });
    // Makes sure the table really is held; otherwise a refusal would be tested against nothing.
    ASSERT_TRUE(holder.Holding());
    Click("PBACCEPT");
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_NE(boxes_.Shown()[0].text.find("ETCH"), std::string::npos);
    EXPECT_EQ(FileRows("COOLSOURCE"), 2);
    EXPECT_EQ(frame::CURRENT_DLR_ID, 5);
}

TEST_F(DealerSelection, AcceptOfADealerRemovedSinceTheSearchLeavesTheCaptionWithoutAName) {
    Search(ChooseRow(1));
    {
        // The record is deleted after dealer 12 was taken over, and the block ends the table's use
        // before Accept looks the dealer up. The seek is asserted so that Delete cannot hit
        // another record.
        tables::NAME t;
        ASSERT_TRUE(t.Seek(rt::Value(12)));
        t.Delete();
        t.Commit();
    }
    Click("PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(frame::CURRENT_DLR_ID, 12);
    // The switch still goes ahead by number; only what is read from the missing record differs,
    // this text for the id and nothing after the dash in the caption.
    EXPECT_EQ(frame::CURRENT_ETCH_ID, "Not a Recognized Dealer");
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - ");
    EXPECT_FALSE(IsOpen());
}

TEST_F(DealerSelection, AcceptWhoseDealerNameCannotBeReadStopsAfterEmptying) {
    Search(ChooseRow(1));
    // Accept needs NAME only after the contract tables are emptied and the number is set. Holding
    // it therefore stops Accept halfway: TIRE is empty and dealer 12 is current, but the caption
    // is still the old one and the window stays open.
    Holder holder("NAME", false, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder.Holding());
    Click("PBACCEPT");
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_NE(boxes_.Shown()[0].text.find("in use"), std::string::npos) << boxes_.Shown()[0].text;
    EXPECT_EQ(FileRows("TIRE"), 0);
    EXPECT_EQ(frame::CURRENT_DLR_ID, 12);
    EXPECT_EQ(shell_->Caption(), "Zarvo for Windows - FIRST MOTORS");
    EXPECT_TRUE(IsOpen());
}

TEST_F(DealerSelection, ListShowsVisibleDealersByNumber) {
    {
        rdd::DBSERVER t("NAME");
        t.GoTop();  // dealer 5, in number order
        t.Delete();
        t.Commit();
    }
    // Added last but expected first, which shows that the list goes by number and not by order of
    // entry. Four records less the deleted dealer 5 leave the three rows.
    AddDealer(2, "EARLY BIRD", "");
    Search(Escape());
    EXPECT_EQ(listRows_, 3);
    EXPECT_EQ(listNumbers_, (std::vector<std::string>{"2", "12", "20"}));
}

TEST_F(DealerSelection, ListOfADealerTableThatDoesNotOpenIsEmptyAndCanBeLeft) {
    // The file is removed after the selection window has opened but before the list tries to read
    // it.
    std::remove(rdd::FILESPEC("Name.dbf").Resolve().c_str());
    Search([](dealers::SEARCHDEALER& list) {
        // With no rows there is nothing to select, and Return must then take over no dealer.
        list.List()->SelectItem(0);
        Key(list.List()->Handle(), Qt::Key_Return);
    });
    EXPECT_EQ(listRows_, 0);
    EXPECT_EQ(selection_->TakenOver(), 0);
    EXPECT_TRUE(IsOpen());
}

TEST_F(DealerSelection, ColumnsAreAsWideAsTheWiderOfHeaderAndContent) {
    AddDealer(21, "A DEALER NAME WIDER THAN ITS HEADER", "");
    // The widths are measured while the list is open, as its tree cannot be relied on after Search
    // returns.
    int idWidth = 0, nameWidth = 0, idHeader = 0, nameContent = 0;
    Search([&](dealers::SEARCHDEALER& list) {
        QTreeView* tree = list.List()->List();
        idWidth = tree->columnWidth(0);
        nameWidth = tree->columnWidth(1);
        // Header and rows are measured each with their own font metrics, since the two fonts may
        // differ.
        idHeader = tree->header()->fontMetrics().horizontalAdvance(QStringLiteral("ID Number"));
        nameContent = tree->fontMetrics().horizontalAdvance(QStringLiteral("A DEALER NAME WIDER THAN ITS HEADER"));
        Key(tree, Qt::Key_Escape);
    });
    EXPECT_GE(idWidth, idHeader);
    // The header is the wider part in this column and the long name in the other. The lower bounds
    // rule out cut-off text, and the 40 pixels leave room for margins while still catching a
    // stretched column.
    EXPECT_LT(idWidth, idHeader + 40);
    EXPECT_GE(nameWidth, nameContent);
    EXPECT_LT(nameWidth, nameContent + 40);
}

}  // namespace
}  // namespace frametest
