// Data windows over a real table: bound controls, FieldGet/FieldPut,
// moving, writing through with the row lock, and the browse view.
#include "testwindows.h"

#include "otherprocess.h"

#include "gui/accelerator.h"
#include "gui/databrowser.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"

#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::Settle;
using guitest::TestForm;

// Builds a small PEOPLE table for each test and hands an open server on it to a data window, which
// the tests then drive through controls, keys, grid cells and window calls. Results are mostly
// checked twice: on screen, and through a second server opened on the same table, so that a value
// held only by the window cannot pass for a stored one. Other servers or another process play the
// competing workstation. The derived fixtures reuse this setup and add a browse grid or
// parameters. Record numbers and visible rows differ throughout, because record 3 is deleted.
class DataWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        // Deleted rows are hidden under this setting, so moves, combo box fills and grids skip
        // CID. It is set before the shared server is opened and any window is built.
        rt::settings().deleted = true;
        ASSERT_TRUE(rdd::DBSERVER::Create("PEOPLE.DBF", {{"NAME", 'C', 10, 0}, {"AMT", 'N', 8, 2}, {"BORN", 'D', 8, 0}}));
        rdd::DBSERVER t("PEOPLE", false);
        const std::tuple<const char*, double, rt::Date> rows[] = {
            {"ANN", 12.5, rt::Date::FromYmd(1970, 1, 2)},
            {"BOB", 3, rt::Date()},
            {"CID", 0, rt::Date::FromYmd(2001, 12, 31)},
            {"DEE", 7.25, rt::Date()}};
        for (auto [name, amt, born] : rows) {
            ASSERT_TRUE(t.Append());
            t.FieldPut("NAME", rt::Value(name));
            t.FieldPut("AMT", rt::Value::Decimal(amt, 2));
            t.FieldPut("BORN", rt::Value(born));
        }
        t.GoTo(3);
        t.Delete();  // CID is hidden from every view
        t.Commit();
        // t stays in scope until SetUp ends, so it is closed here explicitly, before the shared
        // server opens the same table.
        t.Close();
        server = std::make_shared<rdd::DBSERVER>("PEOPLE");
        // A null status means the open succeeded. A fatal failure here makes the test framework
        // skip the test body, so the tests can use server without checking it.
        ASSERT_EQ(server->Status(), nullptr);
    }

    // Reads through a server of its own, opened for this one call, so the result is what the table
    // holds and not what the form's server or controls hold. Trailing blanks go because character
    // fields are padded to their width, while decimals stay: an amount of 99.5 comes back as
    // "99.50".
    std::string Stored(long recno, const char* field) {
        rdd::DBSERVER other("PEOPLE");
        other.GoTo(recno);
        return rt::RTrim(other.FieldGet(field).ToString());
    }

    // Both casts are unchecked: the name must belong to an existing control of the form whose
    // widget is a line edit.
    QLineEdit* Edit(gui::WINDOW& w, const char* name) { return static_cast<QLineEdit*>(w.Control(name)->Handle()); }

    // Members are destroyed in reverse order, so the fixture gives up its server before the
    // settings guard and the folder go.
    guitest::TempFolder folder;
    rt::SettingsGuard settings;
    std::shared_ptr<rdd::DBSERVER> server;
};

// Binding goes by name alone: NAME, AMT and BORN match fields of the table, while MNOTE and PBOK
// match none and stay unbound after Use.
TEST_F(DataWindowTest, UseBindsControlsNamedLikeFields) {
    TestForm w(nullptr, "TestData");
    w.Use(server);
    EXPECT_TRUE(w.Control("NAME")->Bound());
    EXPECT_FALSE(w.Control("MNOTE")->Bound());
    EXPECT_FALSE(w.Control("PBOK")->Bound());
    EXPECT_EQ(rt::RTrim(Edit(w, "NAME")->text().toStdString()), "ANN");
    EXPECT_EQ(Edit(w, "AMT")->text(), "12.50");  // the field's own spec
    EXPECT_EQ(w.FieldGet("AMT"), rt::Value::Decimal(12.5, 2));

    EXPECT_TRUE(w.SkipNext());
    EXPECT_EQ(rt::RTrim(w.FieldGet("NAME").AsText()), "BOB");
    // BOB was stored with an empty date, which shows as empty text.
    EXPECT_EQ(Edit(w, "BORN")->text(), "");
    w.SkipNext();  // the deleted row is passed over
    EXPECT_EQ(rt::RTrim(Edit(w, "NAME")->text().toStdString()), "DEE");
    w.GoTop();
    EXPECT_EQ(server->RecNo(), 1);
    w.GoBottom();
    // RecNo counts physical records, so the bottom row is 4 although only three rows are visible.
    EXPECT_EQ(server->RecNo(), 4);

    Edit(w, "MNOTE")->setText("note");
    EXPECT_EQ(w.FieldGet("MNOTE"), rt::Value("note"));  // an unbound control's text
}

TEST_F(DataWindowTest, FieldPutAndEditsWriteThroughToTheTable) {
    TestForm w(nullptr, "TestData");
    w.Use(server);
    // No commit or unlock follows in the test: once FieldPut returns true, another server must
    // already see the new value.
    EXPECT_TRUE(w.FieldPut("NAME", rt::Value("ALICE")));
    EXPECT_EQ(Stored(1, "NAME"), "ALICE");
    EXPECT_EQ(rt::RTrim(Edit(w, "NAME")->text().toStdString()), "ALICE");

    QLineEdit* amount = Edit(w, "AMT");
    // With the old text selected, the typed keys replace "12.50" instead of being inserted into
    // it. Return then completes the entry, and the control shows the stored form, "99.50" for
    // "99.5".
    amount->selectAll();
    QTest::keyClicks(amount, "99.5");
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(Stored(1, "AMT"), "99.50");
    EXPECT_EQ(amount->text(), "99.50");
}

TEST_F(DataWindowTest, ARowLockedElsewhereKeepsItsValue) {
    TestForm w(nullptr, "TestData");
    w.Use(server);
    rdd::DBSERVER other("PEOPLE");
    // The lock belongs to a different server object, which is enough to make the form's own
    // attempt to lock record 1 fail, even within one process.
    ASSERT_TRUE(other.RLock(1));
    EXPECT_FALSE(w.FieldPut("NAME", rt::Value("ZED")));
    QLineEdit* amount = Edit(w, "AMT");
    amount->selectAll();
    QTest::keyClicks(amount, "1");
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(amount->text(), "12.50");  // back to what the table holds
    // The lock is held until both the direct put and the typed entry have been tried; releasing it
    // earlier would let them through.
    other.Unlock();
    EXPECT_EQ(Stored(1, "NAME"), "ANN");
    EXPECT_EQ(Stored(1, "AMT"), "12.50");
}

// An entry typed into a row that another workstation changed (a field the
// form shows) or packed away (its number now holds DEE) since the form
// showed it is not written; the form then shows the row as saved.
struct EntryCase {
    const char* name;
    // Returns false if any step fails, which stops the test before the entry is typed.
    std::function<bool(rdd::DBSERVER&)> change;  // on BOB, record 2
    const char* storedName;                      // in record 2 then
    const char* storedAmount;
};
// Found by the test framework through argument lookup, so that a failing case is reported by its
// name and not as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryIntoARowShown : public DataWindowTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryIntoARowShown, IsWrittenOnlyWhileTheRowHoldsWhatTheFormShows) {
    const EntryCase& c = GetParam();
    TestForm w(nullptr, "TestData");
    w.Use(server);
    w.SkipNext();  // BOB
    // The change must come after SkipNext: the form then still shows BOB with 3.00 while the file
    // has moved on. The other process commits and unlocks before it ends, so a lock left behind
    // cannot be the reason an entry is refused.
    ASSERT_TRUE(guitest::InAnotherProcess([&c] {
        rdd::DBSERVER other("PEOPLE");
        return other.GoTo(2) && c.change(other) && other.Commit() && other.Unlock();
    }));
    QLineEdit* amount = Edit(w, "AMT");
    amount->selectAll();
    QTest::keyClicks(amount, "1");
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(Stored(2, "NAME"), c.storedName);
    EXPECT_EQ(Stored(2, "AMT"), c.storedAmount);
    EXPECT_EQ(rt::RTrim(Edit(w, "NAME")->text().toStdString()), c.storedName);
    EXPECT_EQ(amount->text().toStdString(), c.storedAmount);
}

// In the second case only NAME changes, yet the entry into AMT is dropped too and 3.00 remains,
// since the whole row shown is compared. In the third, packing removes both BOB and CID, already
// deleted in the setup, so DEE moves from record 4 to record 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryIntoARowShown,
    ::testing::Values(
        EntryCase{"Unchanged", [](rdd::DBSERVER&) { return true; }, "BOB", "1.00"},
        EntryCase{"ShownFieldChanged", [](rdd::DBSERVER& t) { return t.FieldPut("NAME", rt::Value("BOBBY")); },
                  "BOBBY", "3.00"},
        EntryCase{"PackedAway", [](rdd::DBSERVER& t) { return t.Delete() && t.Commit() && t.FLock() && t.Pack(); },
                  "DEE", "7.25"}),
    [](const auto& info) { return std::string(info.param.name); });

// The standard delete marks the row shown (the form's, or the grid's
// current one), and nothing once another workstation packed that row away
// (its number now holding DEE).
class StandardDelete : public DataWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StandardDelete, TakesOnlyTheRowShown) {
    TestForm w(nullptr, "TestData");
    w.UseStandardOperations();
    w.Use(server);
    // The grid case switches the view before moving, so SkipNext has to carry the grid's current
    // row along with the server.
    if (GetParam()) w.ViewTable();
    w.SkipNext();  // BOB, record 2
    ASSERT_TRUE(guitest::InAnotherProcess([] {
        rdd::DBSERVER other("PEOPLE");
        return other.GoTo(2) && other.Delete() && other.Commit() && other.FLock() && other.Pack() && other.Unlock();
    }));
    // The call reports true although no row is marked: BOB is gone, and DEE under his number is
    // not the row that was shown.
    ASSERT_TRUE(w.CallMethod("DELETE"));
    rdd::DBSERVER check("PEOPLE");
    ASSERT_TRUE(check.GoTo(2));
    EXPECT_EQ(rt::RTrim(check.FieldGet("NAME").AsText()), "DEE");
    EXPECT_FALSE(check.Deleted());
    // DEE, now shown, is the row a second delete marks.
    ASSERT_TRUE(w.CallMethod("DELETE"));
    // GoTo by number still reaches a deleted record, although the setting hides it from the views.
    // The move is repeated so that the flag is read after the second delete.
    ASSERT_TRUE(check.GoTo(2));
    EXPECT_TRUE(check.Deleted());
}

INSTANTIATE_TEST_SUITE_P(Views, StandardDelete, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Grid" : "Form"); });

TEST_F(DataWindowTest, ComboBoxesFillFromTheVisibleRows) {
    TestForm w(nullptr, "TestData");
    auto* pick = static_cast<gui::COMBOBOXEX*>(w.Control("MPICK"));
    // The first field supplies the value of each item and the second its text, so choosing 7.25
    // below shows "DEE". Until something is chosen the value is nil.
    pick->FillUsing(*server, "AMT", "NAME");
    ASSERT_EQ(pick->ItemCount(), 3);  // not the deleted row
    EXPECT_TRUE(pick->Value().IsNil());
    pick->Value(rt::Value::Decimal(7.25, 2));
    EXPECT_EQ(pick->TextValue(), "DEE");
    EXPECT_EQ(w.FieldGet("MPICK"), rt::Value::Decimal(7.25, 2));
    EXPECT_LT(pick->Handle()->height(), w.DialogRect(0, 0, 0, 18).height());  // one line, not the list
}

class BrowseTest : public DataWindowTest {
protected:
    // With a null owner the caller must delete the window, as the tests do with a unique_ptr;
    // otherwise the owner passed in is responsible for it. The browser gets all its columns before
    // it is attached and the window is switched to the browse view.
    TestForm* MakeBrowseWindow(QObject* owner) {
        auto* w = new TestForm(owner, "TestData");
        w->Use(server);
        auto* b = new gui::DATABROWSER(w);
        // Field, width, caption, type, length and decimals; the last three repeat the table's
        // structure. A width of 0 hides the column but keeps its place in the model.
        const std::tuple<const char*, int, const char*, char, int, int> columns[] = {
            {"NAME", 12, "Name:", 'C', 10, 0}, {"AMT", 9, "Amount", 'N', 8, 2}, {"BORN", 0, "Born", 'D', 8, 0}};
        for (auto [field, width, caption, type, len, dec] : columns) {
            auto* col = new gui::DATACOLUMN(std::make_shared<rdd::FIELDSPEC>(gui::HYPERLABEL(field), type, len, dec));
            col->Width(width);
            col->Caption(caption);
            b->AddColumn(col);
        }
        w->Browser(b);
        w->ViewAs(gui::DATAWINDOW::ViewMode::Browse);
        return w;
    }
    // Model rows count visible rows from 0: row 0 is record 1, row 1 is record 2 and row 2 is
    // record 4. Columns follow the order in which they were added, so 0 is NAME, 1 is AMT and 2 is
    // BORN.
    QAbstractItemModel* Model(TestForm& w) { return w.Browser()->View()->model(); }
};

TEST_F(BrowseTest, GridShowsTheVisibleRowsInColumns) {
    std::unique_ptr<TestForm> w(MakeBrowseWindow(nullptr));
    QTableView* v = w->Browser()->View();
    EXPECT_EQ(v->objectName(), "DATABROWSER");
    ASSERT_EQ(Model(*w)->rowCount(), 3);  // the deleted row is not shown
    EXPECT_EQ(Model(*w)->headerData(0, Qt::Horizontal).toString(), "Name:");
    EXPECT_EQ(Model(*w)->index(2, 0).data().toString().trimmed(), "DEE");
    EXPECT_EQ(Model(*w)->index(0, 1).data().toString(), "12.50");
    EXPECT_TRUE(v->isColumnHidden(2));  // width 0
    EXPECT_GT(v->columnWidth(0), v->columnWidth(1));

    // Selecting a grid row moves the shared server as well, so the window's FieldGet answers for
    // that row.
    w->Browser()->SetCurrentRow(2);
    EXPECT_EQ(server->RecNo(), 4);
    EXPECT_EQ(rt::RTrim(w->FieldGet("NAME").AsText()), "DEE");
}

TEST_F(BrowseTest, CellEditsWriteThroughOrAreRefused) {
    std::unique_ptr<TestForm> w(MakeBrowseWindow(nullptr));
    QAbstractItemModel* m = Model(*w);
    // Writes through the model directly, without opening a cell editor; the return value tells
    // whether the table took the value.
    EXPECT_TRUE(m->setData(m->index(1, 1), "4.75"));
    EXPECT_EQ(Stored(2, "AMT"), "4.75");
    EXPECT_EQ(m->index(1, 1).data().toString(), "4.75");

    EXPECT_FALSE(m->setData(m->index(1, 1), "4x"));  // no number
    EXPECT_FALSE(m->setData(m->index(1, 1), "123456789"));  // too wide for N 8.2
    rdd::DBSERVER other("PEOPLE");
    ASSERT_TRUE(other.RLock(4));
    EXPECT_FALSE(m->setData(m->index(2, 0), "ZED"));  // row locked elsewhere
    other.Unlock();
    EXPECT_EQ(Stored(2, "AMT"), "4.75");
    EXPECT_EQ(Stored(4, "NAME"), "DEE");
    EXPECT_EQ(m->index(2, 0).data().toString().trimmed(), "DEE");
    using Why = gui::DATAWINDOW::CellRefusal;
    const std::vector<std::pair<std::string, Why>> expected = {
        {"AMT", Why::NotAValue}, {"AMT", Why::TableRefused}, {"NAME", Why::TableRefused}};
    // One entry per refused edit, in order. "4x" fails as a value before it reaches the table,
    // while the nine-digit number and the locked row are turned down by the table. The accepted
    // 4.75 leaves no entry.
    EXPECT_EQ(w->refused, expected);
}

TEST_F(BrowseTest, RefreshDropsDeletedRowsAndKeepsTheServerInStep) {
    std::unique_ptr<TestForm> w(MakeBrowseWindow(nullptr));
    w->Browser()->SetCurrentRow(1);
    ASSERT_EQ(server->RecNo(), 2);
    // The row is deleted behind the grid's back, through the server. After Refresh the grid holds
    // ANN and DEE, the current position stays at 1, and the server has to move from record 2 to
    // record 4 to match it.
    server->Delete();
    w->Browser()->Refresh();
    EXPECT_EQ(Model(*w)->rowCount(), 2);
    EXPECT_EQ(w->Browser()->CurrentRow(), 1);
    EXPECT_EQ(server->RecNo(), 4);  // the row now shown there
}

TEST_F(BrowseTest, CtrlDReachesOnlyTheFocusedBrowserAlsoWhileACellIsEdited) {
    guitest::TestShell shell;
    shell.Show();
    // Qt gives keyboard focus only within an active window, so the test cannot go on without this.
    ASSERT_TRUE(guitest::Activate(shell.Handle()));
    TestForm* a = MakeBrowseWindow(&shell);
    TestForm* b = MakeBrowseWindow(&shell);
    // Both windows get the same accelerator table, so the focus alone decides which of them the
    // key reaches. The window shown last is b, which is why the focus is set to a explicitly
    // below.
    for (TestForm* w : {a, b}) {
        w->Accelerator(std::make_shared<gui::ACCELERATOR>("TestEdit"));
        w->Show();
    }
    Settle();
    QTableView* view = a->Browser()->View();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    view->edit(view->currentIndex());
    Settle();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, view);  // the cell editor has the focus
    QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(a->deletes, 1);
    EXPECT_EQ(b->deletes, 0);
}

// A number never written (its bytes blank) shows as an empty cell, a stored 0
// as 0.00. Opening the empty cell and leaving it without a key typed writes
// nothing; a number typed into it is stored.
struct BlankCellCase {
    const char* name;
    int row;                  // EVE (AMT never written) or FAY (AMT 0)
    // An empty string is a case of its own: the cell is opened and left without typing.
    const char* keys;         // nullptr: the cell is not opened
    Qt::Key leave;
    const char* shown;
    bool blank;               // the file keeps the field's bytes blank
    const char* stored;       // else what it holds
};
void PrintTo(const BlankCellCase& c, std::ostream* os) { *os << c.name; }

// Model rows, not record numbers: ANN, BOB and DEE take rows 0 to 2, so EVE in record 5 is row 3
// and FAY in record 6 is row 4.
constexpr int kEve = 3, kFay = 4;

class BlankNumberCells : public BrowseTest, public ::testing::WithParamInterface<BlankCellCase> {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // The rows are added through a second server while the shared one is already open; the
        // browse window is built later, in the test body. EVE's AMT is deliberately never put,
        // which leaves its bytes blank, while FAY gets an explicit 0.
        rdd::DBSERVER t("PEOPLE");
        ASSERT_TRUE(t.Append());
        t.FieldPut("NAME", rt::Value("EVE"));
        ASSERT_TRUE(t.Append());
        t.FieldPut("NAME", rt::Value("FAY"));
        t.FieldPut("AMT", rt::Value::Decimal(0, 2));
        ASSERT_TRUE(t.Commit());
        t.Close();
    }
};

TEST_P(BlankNumberCells, ShowEmptyAndStayUnwrittenUntilANumberIsTyped) {
    const BlankCellCase& c = GetParam();
    guitest::TestShell shell;
    shell.Show();
    ASSERT_TRUE(guitest::Activate(shell.Handle()));
    TestForm* w = MakeBrowseWindow(&shell);
    w->Show();
    Settle();
    QTableView* view = w->Browser()->View();
    const QModelIndex cell = view->model()->index(c.row, 1);
    ASSERT_EQ(rt::Trim(cell.siblingAtColumn(0).data().toString().toStdString()), c.row == kEve ? "EVE" : "FAY");
    if (c.keys) {
        view->setFocus();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        Settle();
        // The view returns the open editor as the widget of that index, and null once it is
        // closed, which the check after the leaving key relies on.
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
        ASSERT_NE(editor, nullptr) << "no cell editor opened";
        EXPECT_EQ(editor->text().toStdString(), c.row == kEve ? "" : "0.00");
        QTest::keyClicks(editor, c.keys);
        QTest::keyClick(editor, c.leave);
        Settle();
        EXPECT_EQ(view->indexWidget(cell), nullptr) << "the cell editor is still open";
    }
    EXPECT_EQ(cell.data().toString().toStdString(), c.shown);
    rdd::DBSERVER other("PEOPLE");
    // Holds only for rows after the deleted record: one is added because records count from 1 and
    // one for the hidden record, so row 3 is record 5.
    ASSERT_TRUE(other.GoTo(c.row + 2));  // the deleted row 3 is not shown
    EXPECT_EQ(other.FieldBlank("AMT"), c.blank);
    if (!c.blank) { EXPECT_EQ(rt::Trim(other.FieldGet("AMT").ToString()), c.stored); }
    // Leaving an empty cell must not count as a refused entry either.
    EXPECT_TRUE(w->refused.empty());
}

// The pair "" and "0" on EVE marks the boundary: with no key typed the field stays blank, while a
// typed zero is a real value and is stored as 0.00. Both Return and Tab are used to leave the
// editor.
INSTANTIATE_TEST_SUITE_P(Cases, BlankNumberCells, ::testing::Values(
    BlankCellCase{"NeverWrittenShowsEmpty", kEve, nullptr, Qt::Key_Return, "", true, ""},
    BlankCellCase{"StoredZeroShowsZero", kFay, nullptr, Qt::Key_Return, "0.00", false, "0.00"},
    BlankCellCase{"NeverWrittenLeftByEnterStaysBlank", kEve, "", Qt::Key_Return, "", true, ""},
    BlankCellCase{"NeverWrittenLeftByTabStaysBlank", kEve, "", Qt::Key_Tab, "", true, ""},
    BlankCellCase{"NeverWrittenTypedIntoStoresTheNumber", kEve, "5", Qt::Key_Return, "5.00", false, "5.00"},
    BlankCellCase{"NeverWrittenTypedZeroStoresZero", kEve, "0", Qt::Key_Tab, "0.00", false, "0.00"},
    BlankCellCase{"StoredZeroLeftByEnterKeepsZero", kFay, "", Qt::Key_Return, "0.00", false, "0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
