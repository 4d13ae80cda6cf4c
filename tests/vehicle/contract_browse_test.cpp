// The seven contract edit windows, one table of cases: each opens from its
// menu item (Cool Source by its class name) with its caption, in the grid,
// with its columns (field, width, heading; a width of 0 hidden); a cell
// corrected by keyboard reaches the file, unless another workstation deleted
// its row since (an error says so); Ctrl+End reaches a row appended
// elsewhere; Ctrl+D deletes the current row without asking.
#include "contract_fixture.h"

#include "frame/forms/browse_form.h"

#include "gui/databrowser.h"
#include "gui/datadialog.h"
#include "tables/registry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

namespace vehicletest {
namespace {

// The position in a case's list is the grid column index, counted from 0, so entries must stand in
// the order the window shows them.
struct Column {
    const char* field;
    int width;
    const char* caption;
};

// The cases fill these members by position, so a member moved here must move in each row of kCases
// too; the two bools side by side would swap without a compile error.
struct BrowseCase {
    const char* className;
    int menuItem;  // 0: no menu item opens it
    const char* caption;
    const char* table;
    bool dialog;
    bool enterMovesToNextField;
    std::vector<Column> columns;
};
// GoogleTest finds this by the argument's type and prints the class name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.className; }

// A change made at another workstation: in another process, through the
// table's class; true when it was made. The program's windows never hear
// of it.
bool AtAnotherWorkstation(const char* table, const std::function<bool(rdd::DBSERVER&)>& change) {
    // The child reports 1 only when the table opened and the whole change returned true; a chain
    // of calls joined with && thus gives 0 at its first failing step. WaitGo comes after the
    // report, so the table object still exists in the child while the parent reads the answer.
    frametest::Child child([&](frametest::Child& self) {
        auto t = tables::MakeTable(table);
        self.Tell(t && change(*t) ? 1 : 0);
        self.WaitGo();
        return 0;
    });
    return child.Report() == 1;
}

// Positions differ between windows: EDITPAINT starts with the hidden DLR_ID, which puts NAME at
// index 2 there and at 1 in the others. Tests therefore look a column up by its field.
const BrowseCase kCases[] = {
    {"EDITTIRE", 24877, "Edit Tire and Wheel Protection", "TIRE", false, false,
     {{"APP_DTE", 11, "Date"}, {"NAME", 32, "Name:"}, {"POL_NO", 15, "Pol No:"}, {"TERM", 8, "Term:"},
      {"AMT_DUE", 14, "Amt Due:"}}},
    {"EDITDENT", 24875, "Edit AUL Contracts", "DENT", false, false,
     {{"APP_DTE", 11, "Date"}, {"NAME", 20, "Name:"}, {"POL_NO", 16, "Pol No:"}, {"AMT_DUE", 14, "Cost"}}},
    {"EDITPRE_PAY", 24876, "Edit Multi Sheild", "PRE_PAY", false, false,
     {{"APP_DTE", 12, "Date:"}, {"NAME", 23, "Name:"}, {"POL_NO", 12, "Pol No:"}, {"AMT_DUE", 13, "Amt Due:"}}},
    {"EDITAUTOSAVE", 24878, "Edit Pro Certified or AutoSave", "AUTOSAVE", false, true,
     {{"APP_DTE", 12, "Date"}, {"NAME", 28, "Name:"}, {"POL_NO", 18, "Pol No:"}, {"SVC_NO", 14, "Svc No:"},
      {"AMT_DUE", 14, "Edit Pro Certified or AutoSave"}}},
    {"EDITCOOLSOURCE", 0, "Edit Cool Source Contracts", "COOLSOURCE", false, false,
     {{"APP_DTE", 11, "Date"}, {"NAME", 21, "Name:"}, {"FWD", 9, "4x4/AWD"}, {"TURBO", 9, "Turbo:"},
      {"LUX", 8, "Luxary"}, {"AMT_DUE", 10, "Cost"}}},
    {"EDITPAINT", 24879, "Edit Paint Policies", "PAINT", true, false,
     {{"DLR_ID", 0, ""}, {"APP_DTE", 11, "Date"}, {"NAME", 15, "Name:"}, {"POL_NO", 11, "Pol No:"},
      {"VIN", 12, "Vin:"}, {"COST", 11, "Cost:"}, {"PRT_COST", 10, "Plus"}, {"SUR_CHG", 9, "X4"},
      {"TERM", 6, "Term:"}}},
    {"EDITFIT", 24880, "Edit Fit Policies", "XFIT", false, true,
     {{"APP_DTE", 14, "Date"}, {"NAME", 28, "Name:"}, {"POL_NO", 13, "Pol No:"}, {"VIN", 12, "Vin:"},
      {"DESC1", 29, "Description"}, {"TERM", 10, "Term:"}, {"COST", 16, "Cost:"}}},
};

class ContractBrowse : public ContractTest, public ::testing::WithParamInterface<BrowseCase> {
protected:
    // The window, browser and view are handed over through members because ASSERT_NE compiles only
    // in a function returning void.
    void OpenIt() {
        // The rows go in before the window opens, so the grid finds them at its first fill.
        AddSampleRows(GetParam().table);
        window_ = Open(GetParam().className, GetParam().menuItem);
        ASSERT_NE(window_, nullptr) << GetParam().className;
        browser_ = window_->Browser();
        ASSERT_NE(browser_, nullptr);
        view_ = browser_->View();
    }
    // Gives the index from 0, or -1 for a field the case doesn't list, which is no valid model
    // column. The names are compared as strings, since == on two const char* would compare
    // addresses.
    int ColumnOf(const char* field) const {
        for (size_t i = 0; i < GetParam().columns.size(); ++i)
            if (std::string(GetParam().columns[i].field) == field) return int(i);
        return -1;
    }
    // Rows count from 0 here, while GoTo counts records from 1: row 1 is record 2 as long as
    // nothing is deleted. The blanks around the text are trimmed before comparing.
    std::string Cell(int row, const char* field) const {
        QAbstractItemModel* m = view_->model();
        return rt::Trim(m->data(m->index(row, ColumnOf(field)), Qt::DisplayRole).toString().toStdString());
    }
    // A clerk's correction: F2 on the cell, its text replaced, Enter.
    void Correct(int row, const char* field, const char* text) {
        view_->setFocus();
        view_->setCurrentIndex(view_->model()->index(row, ColumnOf(field)));
        QTest::keyClick(view_, Qt::Key_F2);
        // Qt's item views create a cell's editor as a child of the viewport, and only once editing
        // starts, so the search has to follow F2.
        auto* editor = view_->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first key replaces it; otherwise the typed text would be
        // added to what the cell held.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    gui::DATAWINDOW* window_ = nullptr;
    gui::DATABROWSER* browser_ = nullptr;
    QTableView* view_ = nullptr;
};

TEST_P(ContractBrowse, OpensInTheGridWithItsColumns) {
    const BrowseCase& c = GetParam();
    OpenIt();
    EXPECT_EQ(window_->Caption(), c.caption);
    EXPECT_EQ(dynamic_cast<gui::DATADIALOG*>(window_) != nullptr, c.dialog);
    EXPECT_EQ(window_->EnterMovesToNextField(), c.enterMovesToNextField);
    // The next checks read the grid, so the window must have come up in browse view and not in its
    // form view.
    EXPECT_EQ(window_->View(), gui::DATAWINDOW::ViewMode::Browse);
    ASSERT_EQ(browser_->ColumnCount(), int(c.columns.size()));
    for (size_t i = 0; i < c.columns.size(); ++i) {
        // GetColumn counts from 1 while the case list and the Qt view count from 0: entry 0 is
        // column 1 here and isColumnHidden(0) below.
        gui::DATACOLUMN* column = browser_->GetColumn(int(i) + 1);
        EXPECT_EQ(column->Caption(), c.columns[i].caption) << c.columns[i].field;
        EXPECT_EQ(column->Width(), c.columns[i].width) << c.columns[i].field;
        EXPECT_EQ(column->HyperLabel().Name(), c.columns[i].field);
        EXPECT_EQ(view_->isColumnHidden(int(i)), c.columns[i].width == 0) << c.columns[i].field;
    }
    EXPECT_EQ(browser_->RowCount(), 3);
    EXPECT_EQ(Cell(1, "NAME"), "JONES");
}

TEST_P(ContractBrowse, ACellCorrectedByKeyboardReachesTheFile) {
    const BrowseCase& c = GetParam();
    OpenIt();
    Correct(1, "NAME", "JONES-SMITH");
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    EXPECT_EQ(Cell(1, "NAME"), "JONES-SMITH");
    // The cell shows what the grid holds; reading the table through Rows proves that the entry was
    // also written.
    EXPECT_EQ(Rows(c.table).at(1).at("NAME"), "JONES-SMITH");
}

// Covers both directions of a change made elsewhere: a row that is gone must refuse the entry and
// refresh the list, and a row that is new must be reachable by key.
TEST_P(ContractBrowse, RowsDeletedOrAppendedAtAnotherWorkstationAreNotWrittenIntoAndAreReached) {
    const BrowseCase& c = GetParam();
    OpenIt();
    // Record 2 is JONES, shown in grid row 1. Nothing tells the window of the deletion, so the
    // correction below starts from a row that still looks valid.
    ASSERT_TRUE(AtAnotherWorkstation(c.table, [](rdd::DBSERVER& t) { return t.GoTo(2) && t.Delete() && t.Commit(); }));
    Correct(1, "NAME", "JONES-SMITH");
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text,
              "This row was changed or deleted elsewhere after the list showed it, so your entry was not saved. "
              "The list now shows the rows as they are saved.");
    // Rows leaves out deleted records, so the table is opened directly and moved by record number
    // to see that the refused entry didn't reach record 2.
    auto check = tables::MakeTable(c.table);
    ASSERT_TRUE(check->GoTo(2));
    EXPECT_EQ(rt::RTrim(check->FieldGet("NAME").AsText()), "JONES");
    // The refusal also reloaded the list: with JONES gone, BROWN moves up from row 2 to row 1.
    EXPECT_EQ(browser_->RowCount(), 2);
    EXPECT_EQ(Cell(1, "NAME"), "BROWN");

    ASSERT_TRUE(AtAnotherWorkstation(c.table, [](rdd::DBSERVER& t) {
        return t.Append() && t.FieldPut("DLR_ID", rt::Value(7)) && t.FieldPut("NAME", rt::Value("GREEN")) && t.Commit();
    }));
    QTest::keyClick(view_, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Cell(browser_->CurrentRow(), "NAME"), "GREEN");
    // Three sample rows, less the deleted one, plus GREEN.
    EXPECT_EQ(Rows(c.table).size(), 3u);
    // The boxes weren't cleared after the refused entry, so a count of one means that Ctrl+End
    // raised none.
    EXPECT_EQ(boxes_.Shown().size(), 1u);
}

TEST_P(ContractBrowse, CtrlDDeletesTheCurrentRowWithoutAsking) {
    const BrowseCase& c = GetParam();
    OpenIt();
    browser_->SetCurrentRow(1);
    view_->setFocus();
    // sendEvent delivers the key straight to the view and returns once it is handled; Settle then
    // lets any work queued by it finish before the checks.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(view_, &press);
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(browser_->RowCount(), 2);
    EXPECT_EQ(Cell(1, "NAME"), "BROWN");
    // VisibleRows skips records marked as deleted and FileRows counts them, so 2 against 3 shows a
    // mark and no pack.
    EXPECT_EQ(VisibleRows(c.table), 2);
    EXPECT_EQ(FileRows(c.table), 3);  // marked, not removed
}

// Packing renumbers the records, so a record number remembered by the grid can come to name
// another contract. Deleting by number alone would remove BROWN here while the clerk sees JONES.
TEST_P(ContractBrowse, CtrlDOnARowPackedAwayAtAnotherWorkstationDeletesNothing) {
    const BrowseCase& c = GetParam();
    OpenIt();
    browser_->SetCurrentRow(1);  // JONES, record 2
    ASSERT_TRUE(AtAnotherWorkstation(c.table, [](rdd::DBSERVER& t) {
        // Deleting record 1 and packing moves JONES from 2 to 1 and BROWN from 3 to 2. The pack
        // rewrites the file, hence the lock on the whole table around it.
        return t.GoTo(1) && t.Delete() && t.Commit() && t.FLock() && t.Pack() && t.Unlock();
    }));  // record 2 now holds BROWN
    view_->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(view_, &press);
    Settle();
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text,
              "This row was changed or deleted elsewhere after the list showed it, so it was not deleted. "
              "The list now shows the rows as they are saved.");
    // Only the row removed at the other workstation is missing; JONES and BROWN both remain.
    EXPECT_EQ(VisibleRows(c.table), 2);
    EXPECT_EQ(browser_->RowCount(), 2);
}

// The class name becomes the end of each test's name, so it must be unique among the cases and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, ContractBrowse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.className); });

// Two Edit Tire windows open in the shell, as the menu opens them: what is
// saved in one window (a cell corrected in the other, a contract added) is
// shown in the other, also once it is the active child again, and a cell
// typed there is written.
class TwoTireWindows : public ContractTest {
protected:
    void SetUp() override {
        AddSampleRows("TIRE");
        // Key and focus handling depend on an active top-level window, so the shell must be active
        // before its children open.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Shell()->Handle()));
        a_ = Open("EDITTIRE", 24877);
        b_ = Open("EDITTIRE", 24877);
        // Opening the same menu item twice must give a second window, not bring the first to the
        // front; the tests mean nothing with one window.
        ASSERT_TRUE(a_ && b_ && a_ != b_);
    }
    void MakeActive(gui::WINDOW* w) {
        // If the handle were no QMdiSubWindow the cast would give null, which makes no child
        // active, and the check below would fail. Pass only a DATAWINDOW, since the static_cast
        // there is unchecked.
        Shell()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Handle()));
        Settle();
        ASSERT_TRUE(static_cast<gui::DATAWINDOW*>(w)->IsActive());
    }
    static std::string Cell(gui::DATAWINDOW* w, int row, int column) {
        QAbstractItemModel* m = w->Browser()->View()->model();
        return rt::Trim(m->index(row, column).data().toString().toStdString());
    }
    // F2 on the cell, its text replaced, Enter.
    void Correct(gui::DATAWINDOW* w, int row, int column, const char* text) {
        QTableView* view = w->Browser()->View();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, column));
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    // Indexes from 0 in EDITTIRE's column list: APP_DTE 0, NAME 1, POL_NO 2, TERM 3, AMT_DUE 4.
    // They must follow any change to that window's columns.
    static constexpr int kName = 1, kAmount = 4;
    gui::DATAWINDOW* a_ = nullptr;
    gui::DATAWINDOW* b_ = nullptr;
};

TEST_F(TwoTireWindows, ANameCorrectedInOneIsShownInTheOtherWhichTakesAnAmountForThatRow) {
    const int aRow = a_->Browser()->CurrentRow();
    MakeActive(b_);
    Correct(b_, 1, kName, "JONES-SMITH");
    // Checked before a_ is activated, so the new name has to arrive while a_ is in the background.
    EXPECT_EQ(Cell(a_, 1, kName), "JONES-SMITH");
    MakeActive(a_);
    EXPECT_EQ(a_->Browser()->CurrentRow(), aRow);
    Correct(a_, 1, kAmount, "12.50");
    // The row changed after a_ first showed it, but through a window of the same program, so the
    // amount is accepted and not refused as after a deletion at another workstation.
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    const auto rows = Rows("TIRE");
    EXPECT_EQ(rows.at(1).at("NAME"), "JONES-SMITH");
    EXPECT_EQ(rows.at(1).at("AMT_DUE"), "12.50");
    // Back in B, the current row and column stay where the clerk left them.
    MakeActive(b_);
    EXPECT_EQ(Cell(b_, 1, kAmount), "12.50");
    // The correction left b_ on row 1, NAME; taking in a_'s amount must not move it.
    EXPECT_EQ(b_->Browser()->View()->currentIndex(), b_->Browser()->View()->model()->index(1, kName));
}

TEST_F(TwoTireWindows, AContractAddedInTheAddWindowIsShownInBoth) {
    Shell()->DispatchEvent("ADDTIRE");
    auto* add = ChildOfShell<gui::DATAWINDOW>();
    // The Edit Tire windows are children of the shell too, so the name confirms that the add
    // window was the one found.
    ASSERT_TRUE(add && add->Name() == "ADDTIRE");
    MakeActive(add);
    for (const auto& [control, text] : std::vector<std::pair<const char*, const char*>>{
             {"MAPP_DTE", "03/07/2006"}, {"MNAME", "GREEN"}, {"MPOL_NO", "5"}, {"MTERM", "36"}, {"MAMT_DUE", "9"}})
        TypeInto(*add, control, text);
    Click(*add, "PBACCEPT");
    Settle();
    ASSERT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    for (gui::DATAWINDOW* w : {a_, b_}) {
        // Three sample rows and the new one; the appended contract comes last, at row 3.
        ASSERT_EQ(w->Browser()->RowCount(), 4);
        EXPECT_EQ(Cell(w, 3, kName), "GREEN");
    }
    MakeActive(a_);
    // The added row must be writable from the grid as well as visible; the 10 typed is stored with
    // two decimals, as 10.00.
    Correct(a_, 3, kAmount, "10");
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    EXPECT_EQ(Rows("TIRE").at(3).at("AMT_DUE"), "10.00");
}

}  // namespace
}  // namespace vehicletest
