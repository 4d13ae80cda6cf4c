// The browse view over a table far longer than it shows: it holds only the
// rows around the current one, and the keys, the table's scroll bar and the
// window's moves reach every row in the controlling order, deleted rows
// passed over, with the server on the row shown as current. And rows that
// another table object or process deletes, appends, gives another key or
// packs away while the grid is open: a cell typed into a row no longer the
// one shown is not written, the keys reach the rows the table holds now.
#include "testwindows.h"

#include "otherprocess.h"

#include "gui/databrowser.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>

namespace {

using guitest::Settle;
using guitest::TestForm;

constexpr int kRows = 600;

struct BrowseColumn {
    const char* field;
    char type;
    int length, decimals;
};

// A data window over `server` showing its grid of these columns.
gui::DATABROWSER* OpenBrowser(TestForm& window, std::shared_ptr<rdd::DBSERVER> server,
                              std::initializer_list<BrowseColumn> columns) {
    window.Use(std::move(server));
    auto* browser = new gui::DATABROWSER(&window);
    window.Browser(browser);
    for (const BrowseColumn& c : columns) {
        auto* col = new gui::DATACOLUMN(
            std::make_shared<rdd::FIELDSPEC>(gui::HYPERLABEL(c.field), c.type, c.length, c.decimals));
        col->Width(10);
        browser->AddColumn(col);
    }
    window.ViewAs(gui::DATAWINDOW::ViewMode::Browse);
    window.Show();
    Settle();
    browser->View()->setFocus();
    return browser;
}

class LongBrowse : public ::testing::Test {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        rt::settings().deleted = true;
        ASSERT_TRUE(rdd::DBSERVER::Create("LONG.DBF", {{"NUM", 'N', 6, 0}, {"NAME", 'C', 10, 0}}));
        {
            rdd::DBSERVER t("LONG", false);
            // Numbers out of record order, so that the index order is not the file's.
            std::vector<std::pair<int, long>> order;
            for (int i = 1; i <= kRows; ++i) {
                ASSERT_TRUE(t.Append());
                const int num = (i * 37) % kRows;
                t.FieldPut("NUM", rt::Value(num));
                t.FieldPut("NAME", rt::Value("N" + std::to_string(num)));
                if (i % 7 == 0) t.Delete();
                else {
                    order.emplace_back(num, i);
                    recordOf[num] = i;
                }
            }
            ASSERT_TRUE(t.CreateIndex(rdd::FILESPEC("LONGNUM.NTX"), "NUM"));
            std::sort(order.begin(), order.end());
            for (const auto& [num, recno] : order) shown.push_back(recno);
        }
        server = std::make_shared<rdd::DBSERVER>("LONG");
        ASSERT_TRUE(server->SetIndex(rdd::FILESPEC("LONGNUM.NTX")));
        ASSERT_TRUE(server->SetOrder(1));
        ASSERT_TRUE(server->GoTop());
        window = std::make_unique<TestForm>(nullptr, "TestData");
        browser = OpenBrowser(*window, server, {{"NUM", 'N', 6, 0}, {"NAME", 'C', 10, 0}});
        view = browser->View();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(view, key, modifiers); }
    // The current row's record as the grid shows it, and as the server stands.
    long ShownRecord() const {
        const QModelIndex i = view->currentIndex();
        const auto it = recordOf.find(i.sibling(i.row(), 0).data().toString().trimmed().toLong());
        return it == recordOf.end() ? -1 : it->second;
    }
    long PlaceOf(long recno) const { return long(std::find(shown.begin(), shown.end(), recno) - shown.begin()); }
    QScrollBar* TableBar() const {
        for (QScrollBar* bar : view->findChildren<QScrollBar*>())
            if (bar->parentWidget() == view) return bar;
        return nullptr;
    }

    guitest::TempFolder folder;
    rt::SettingsGuard settings;
    std::vector<long> shown;  // record numbers in index order, deleted ones left out
    std::map<long, long> recordOf;  // the record of each number shown
    std::shared_ptr<rdd::DBSERVER> server;
    std::unique_ptr<TestForm> window;
    gui::DATABROWSER* browser = nullptr;
    QTableView* view = nullptr;
};

TEST_F(LongBrowse, HoldsOnlyTheRowsAroundTheCurrentOne) {
    EXPECT_LT(browser->RowCount(), 100);
    ASSERT_GT(browser->RowCount(), 0);
    EXPECT_EQ(browser->CurrentRow(), 0);
    EXPECT_EQ(server->RecNo(), shown.front());
    for (int r = 0; r < browser->RowCount(); ++r)
        EXPECT_EQ(view->model()->index(r, 1).data().toString().trimmed().toStdString(),
                  "N" + std::to_string((shown[size_t(r)] * 37) % kRows));
    // The table's own scroll bar stands in for the view's, at the top.
    QScrollBar* bar = TableBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), bar->minimum());
}

TEST_F(LongBrowse, ArrowKeysWalkEveryRowInOrderBothWays) {
    std::vector<long> down{server->RecNo()};
    for (size_t i = 1; i < shown.size() + 3; ++i) {
        Key(Qt::Key_Down);
        if (server->RecNo() != down.back()) down.push_back(server->RecNo());
        ASSERT_EQ(ShownRecord(), server->RecNo());
    }
    EXPECT_EQ(down, shown);
    EXPECT_LT(browser->RowCount(), 100);
    std::vector<long> up{server->RecNo()};
    for (size_t i = 1; i < shown.size() + 3; ++i) {
        Key(Qt::Key_Up);
        if (server->RecNo() != up.back()) up.push_back(server->RecNo());
    }
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, shown);
}

TEST_F(LongBrowse, PagesCtrlEndAndCtrlHomeReachTheEnds) {
    long last = PlaceOf(server->RecNo());
    for (int i = 0; i < kRows; ++i) {
        Key(Qt::Key_PageDown);
        const long now = PlaceOf(server->RecNo());
        ASSERT_GE(now, last);
        last = now;
    }
    EXPECT_EQ(server->RecNo(), shown.back());
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(server->RecNo(), shown.front());
    EXPECT_EQ(ShownRecord(), shown.front());
    EXPECT_EQ(TableBar()->value(), TableBar()->minimum());
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(server->RecNo(), shown.back());
    EXPECT_EQ(ShownRecord(), shown.back());
    EXPECT_EQ(browser->CurrentRow(), browser->RowCount() - 1);
    EXPECT_EQ(TableBar()->value(), TableBar()->maximum());
    for (int i = 0; i < kRows; ++i) Key(Qt::Key_PageUp);
    EXPECT_EQ(server->RecNo(), shown.front());
}

TEST_F(LongBrowse, TheTableBarMovesThroughTheTable) {
    QScrollBar* bar = TableBar();
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(server->RecNo(), shown.back());
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(server->RecNo(), shown[shown.size() - 2]);
    bar->setSliderPosition((bar->minimum() + bar->maximum()) / 2);  // a drag to the middle
    const long middle = PlaceOf(server->RecNo());
    EXPECT_NEAR(double(middle), shown.size() / 2.0, shown.size() * 0.15);
    EXPECT_EQ(ShownRecord(), server->RecNo());
}

TEST_F(LongBrowse, WritesDeletesAndAppendsFarDownTheTable) {
    Key(Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i) Key(Qt::Key_Up);
    const long target = shown[shown.size() - 6];
    ASSERT_EQ(server->RecNo(), target);
    QAbstractItemModel* m = view->model();
    ASSERT_TRUE(m->setData(m->index(browser->CurrentRow(), 1), "CHANGED", Qt::EditRole));
    {
        rdd::DBSERVER other("LONG");
        other.GoTo(target);
        EXPECT_EQ(rt::RTrim(other.FieldGet("NAME").AsText()), "CHANGED");
    }
    // The deleted row gives its place to the next one; the rows before it
    // fill the grid that the end of the table leaves short.
    const int rows = browser->RowCount();
    ASSERT_TRUE(server->Delete());
    window->Refresh();
    EXPECT_EQ(server->RecNo(), shown[shown.size() - 5]);
    EXPECT_EQ(ShownRecord(), server->RecNo());
    EXPECT_EQ(browser->RowCount(), rows);
    // An appended row is shown where the order puts it, current.
    ASSERT_TRUE(server->Append());
    server->FieldPut("NUM", rt::Value(kRows + 1));
    server->FieldPut("NAME", rt::Value("LAST"));
    recordOf[kRows + 1] = kRows + 1;
    window->Refresh();
    EXPECT_EQ(server->RecNo(), kRows + 1);
    EXPECT_EQ(ShownRecord(), kRows + 1);
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(server->RecNo(), kRows + 1);
}

// Three rows, B, D and F (records 1 to 3), in the order of their names,
// all in the grid; other workstations (or, where said, other table objects
// of the program) change them while it is open. Each row's contract number
// is a field the grid does not show.
class RowsElsewhere : public ::testing::Test {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        rt::settings().deleted = true;
        ASSERT_TRUE(rdd::DBSERVER::Create("ROWS.DBF", {{"NAME", 'C', 10, 0}, {"AMOUNT", 'N', 8, 2}, {"CONTRACT", 'C', 6, 0}}));
        {
            rdd::DBSERVER t("ROWS", false);
            for (const char* name : {"B", "D", "F"}) {
                ASSERT_TRUE(t.Append());
                t.FieldPut("NAME", rt::Value(name));
                t.FieldPut("AMOUNT", rt::Value(1));
                t.FieldPut("CONTRACT", rt::Value(std::string("C-") + name));
            }
            ASSERT_TRUE(t.CreateIndex(rdd::FILESPEC("ROWSNAME.NTX"), "NAME"));
        }
        server = Open();
        ASSERT_TRUE(server->GoTop());
        window = std::make_unique<TestForm>(nullptr, "TestData");
        browser = OpenBrowser(*window, server, {{"NAME", 'C', 10, 0}, {"AMOUNT", 'N', 8, 2}});
        view = browser->View();
        ASSERT_TRUE(guitest::Activate(window->Handle()));
    }

    // A table object of its own over the rows, in the order of their names.
    static std::shared_ptr<rdd::DBSERVER> Open() {
        auto t = std::make_shared<rdd::DBSERVER>("ROWS");
        EXPECT_TRUE(t->SetIndex(rdd::FILESPEC("ROWSNAME.NTX")));
        EXPECT_TRUE(t->SetOrder(1));
        return t;
    }
    // Makes the row of that name the grid's current one.
    void StandOn(const std::string& name) {
        for (int r = 0; r < browser->RowCount(); ++r)
            if (Name(r) == name) return browser->SetCurrentRow(r);
        ADD_FAILURE() << "no row " << name;
    }
    std::string Name(int row) const { return view->model()->index(row, 0).data().toString().trimmed().toStdString(); }
    // The names the grid shows, the current one in brackets.
    std::string Grid() const {
        std::string shown;
        for (int r = 0; r < browser->RowCount(); ++r) {
            if (r) shown += ' ';
            shown += r == browser->CurrentRow() ? "[" + Name(r) + "]" : Name(r);
        }
        return shown;
    }
    // Types an amount into the current row's cell and ends the edit with Enter.
    void TypeAmount(const char* text) {
        view->setCurrentIndex(view->model()->index(browser->CurrentRow(), 1));
        view->edit(view->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    // The names of the rows, deleted ones too, that hold this amount.
    static std::string RowsHolding(double amount) {
        rdd::DBSERVER t("ROWS", true, true);
        std::string names;
        for (long r = 1; r <= t.RecCount(); ++r) {
            t.GoTo(r);
            if (t.FieldGet("AMOUNT").AsNumber() == amount) names += rt::RTrim(t.FieldGet("NAME").AsText());
        }
        return names;
    }

    guitest::TempFolder folder;
    rt::SettingsGuard settings;
    std::shared_ptr<rdd::DBSERVER> server;
    std::unique_ptr<TestForm> window;
    gui::DATABROWSER* browser = nullptr;
    QTableView* view = nullptr;
};

enum class Change { Delete, Append, Key, Pack };
enum class Action { Edit, CtrlEnd, CtrlHome, Down };

struct ElsewhereCase {
    const char* name;
    Change change;
    const char* row;      // the row deleted, given another key or packed away
    const char* to;       // the name appended or given
    const char* start;    // the row the clerk stands on
    Action action;
    const char* grid;     // what the grid shows then, the current row in brackets
    bool written = false; // an edit's amount reached the file
};

void PrintTo(const ElsewhereCase& c, std::ostream* os) { *os << c.name; }

// Deletes, appends, renames or deletes and packs away a row through a table
// object of its own, committed and let go.
void ChangeElsewhere(rdd::DBSERVER& t, Change change, const std::string& row, const std::string& to) {
    if (change != Change::Append) {
        ASSERT_TRUE(t.Seek(rt::Value(row)) && t.Found()) << row;
    }
    switch (change) {
    case Change::Append:
        ASSERT_TRUE(t.Append());
        ASSERT_TRUE(t.FieldPut("NAME", rt::Value(to)));
        break;
    case Change::Key: ASSERT_TRUE(t.FieldPut("NAME", rt::Value(to))); break;
    case Change::Delete:
    case Change::Pack: ASSERT_TRUE(t.Delete()); break;
    }
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Unlock());
    if (change == Change::Pack) {
        ASSERT_TRUE(t.FLock() && t.Pack() && t.Unlock());
    }
}

class RowsElsewhereCases : public RowsElsewhere, public ::testing::WithParamInterface<ElsewhereCase> {};

TEST_P(RowsElsewhereCases, AreReachedPassedOverOrNotWrittenInto) {
    const ElsewhereCase& c = GetParam();
    StandOn(c.start);
    ASSERT_TRUE(guitest::InAnotherProcess([&c] {
        ChangeElsewhere(*Open(), c.change, c.row, c.to);
        return true;
    }));
    switch (c.action) {
    case Action::Edit: TypeAmount("9.5"); break;
    case Action::CtrlEnd: QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); break;
    case Action::CtrlHome: QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier); break;
    case Action::Down: QTest::keyClick(view, Qt::Key_Down); break;
    }
    EXPECT_EQ(Grid(), c.grid);
    // The server stands on the row shown as current.
    EXPECT_EQ(rt::RTrim(server->FieldGet("NAME").AsText()), Name(browser->CurrentRow()));
    if (c.action != Action::Edit) return;
    using Why = gui::DATAWINDOW::CellRefusal;
    EXPECT_EQ(RowsHolding(9.5), c.written ? c.start : "");
    const std::vector<std::pair<std::string, Why>> refused{{"AMOUNT", Why::RowChanged}};
    EXPECT_EQ(window->refused, c.written ? decltype(refused){} : refused);
    if (!c.written) {
        EXPECT_FALSE(browser->WriteRefusal().empty());
    }
}

constexpr Action kEdit = Action::Edit, kEnd = Action::CtrlEnd, kHome = Action::CtrlHome, kDown = Action::Down;

INSTANTIATE_TEST_SUITE_P(
    Cases, RowsElsewhereCases,
    ::testing::Values(
        ElsewhereCase{"DeleteEdit", Change::Delete, "D", "", "D", kEdit, "B [F]"},
        ElsewhereCase{"DeleteCtrlEnd", Change::Delete, "F", "", "B", kEnd, "B [D]"},
        ElsewhereCase{"DeleteCtrlHome", Change::Delete, "B", "", "F", kHome, "[D] F"},
        ElsewhereCase{"DeleteDown", Change::Delete, "D", "", "B", kDown, "B [F]"},
        // The row typed into is still the row shown: written.
        ElsewhereCase{"AppendEdit", Change::Append, "", "C", "D", kEdit, "B [D] F", true},
        ElsewhereCase{"AppendCtrlEnd", Change::Append, "", "G", "B", kEnd, "B D F [G]"},
        ElsewhereCase{"AppendCtrlHome", Change::Append, "", "A", "F", kHome, "[A] B D F"},
        ElsewhereCase{"AppendDown", Change::Append, "", "G", "F", kDown, "B D F [G]"},
        // The row typed into stands where its new key puts it.
        ElsewhereCase{"KeyEdit", Change::Key, "D", "A", "D", kEdit, "[A] B F"},
        ElsewhereCase{"KeyCtrlEnd", Change::Key, "B", "G", "D", kEnd, "D F [G]"},
        ElsewhereCase{"KeyCtrlHome", Change::Key, "F", "A", "D", kHome, "[A] B D"},
        ElsewhereCase{"KeyDown", Change::Key, "D", "G", "B", kDown, "B [F] G"},
        // Record 2, typed into, now holds F; record 3 is past the end.
        ElsewhereCase{"PackEdit", Change::Pack, "D", "", "D", kEdit, "B [F]"},
        ElsewhereCase{"PackEditPastTheEnd", Change::Pack, "F", "", "F", kEdit, "B [D]"},
        ElsewhereCase{"PackCtrlEnd", Change::Pack, "F", "", "B", kEnd, "B [D]"},
        ElsewhereCase{"PackCtrlHome", Change::Pack, "B", "", "F", kHome, "[D] F"},
        ElsewhereCase{"PackDown", Change::Pack, "D", "", "B", kDown, "B [F]"}),
    [](const ::testing::TestParamInfo<ElsewhereCase>& info) { return std::string(info.param.name); });

// Another process packs away the row typed into, D (record 2): record 2
// then holds F, or D's twin (the same name and amount, another contract).
// Nothing is written, the file keeps every byte.
struct PackedCase {
    const char* name;
    bool twin;
    const char* grid;
    const char* holdingOne;  // the rows holding their amount of 1
};
void PrintTo(const PackedCase& c, std::ostream* os) { *os << c.name; }

std::string FileBytes(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PackedByAnotherProcess : public RowsElsewhere, public ::testing::WithParamInterface<PackedCase> {};

TEST_P(PackedByAnotherProcess, ACellOfTheRowPackedAwayIsNotWritten) {
    const PackedCase& c = GetParam();
    StandOn("D");
    ASSERT_TRUE(guitest::InAnotherProcess([twin = c.twin] {
        auto t = Open();
        // Appended as record 4; F goes with D: record 2 holds the twin.
        if (twin && !(t->Append() && t->FieldPut("NAME", rt::Value("D")) && t->FieldPut("AMOUNT", rt::Value(1)) &&
                      t->FieldPut("CONTRACT", rt::Value("C-TWIN")) && t->GoTo(3) && t->Delete()))
            return false;
        return t->GoTo(2) && t->Delete() && t->Commit() && t->Unlock() && t->FLock() && t->Pack() && t->Unlock();
    }));
    const std::string packed = FileBytes("ROWS.DBF");
    TypeAmount("9.5");
    EXPECT_EQ(FileBytes("ROWS.DBF"), packed);
    EXPECT_EQ(RowsHolding(1), c.holdingOne);
    EXPECT_EQ(Grid(), c.grid);
    ASSERT_EQ(window->refused.size(), 1u);
    EXPECT_EQ(window->refused[0].second, gui::DATAWINDOW::CellRefusal::RowChanged);
}

INSTANTIATE_TEST_SUITE_P(Cases, PackedByAnotherProcess,
                         ::testing::Values(PackedCase{"NumberHoldsAnotherRow", false, "B [F]", "BF"},
                                           PackedCase{"NumberHoldsATwin", true, "B [D]", "BD"}),
                         [](const ::testing::TestParamInfo<PackedCase>& info) { return std::string(info.param.name); });

// Two browse windows over one table in one process, A (the fixture's) and
// B, each with its table object, and a form window without a grid. A save
// made in another window is shown in A as it is made, and again whenever
// A becomes the active window; a cell typed in A then is written, also one
// typed at once, one A was typing into as the save was made, or one left
// by a click on the other window. Another process's change is not
// shown until A reads its rows again; a cell typed then is refused.
class TwoWindows : public RowsElsewhere {
protected:
    void SetUp() override {
        RowsElsewhere::SetUp();
        other = std::make_unique<TestForm>(nullptr, "TestData");
        otherBrowser = OpenBrowser(*other, Open(), {{"NAME", 'C', 10, 0}, {"AMOUNT", 'N', 8, 2}});
        form = std::make_unique<TestForm>(nullptr, "TestData");
        form->Use(Open());
        form->Show();
        ASSERT_TRUE(guitest::Activate(window->Handle()));
        StandOn("D");
        view->setCurrentIndex(view->model()->index(browser->CurrentRow(), 1));
    }
    // A cell of D opened in A (its amount unless told) and typed into,
    // unless `text` is nullptr; not left.
    QLineEdit* OpenCell(const char* text, int column = 1) {
        view->setCurrentIndex(view->model()->index(browser->CurrentRow(), column));
        view->edit(view->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor && text) editor->setText(QString::fromLatin1(text));
        return editor;
    }
    // The form window's entry of D's name written over.
    void RenameDInForm(const char* to) {
        ASSERT_TRUE(form->Server()->Seek(rt::Value("D")));
        form->Refresh();
        gui::CONTROL* name = form->Control("NAME");
        name->Value(rt::Value(to));
        form->ControlEdited(*name);
    }
    // A made the active window again by way of another one.
    void ComeBackToA() {
        ASSERT_TRUE(guitest::Activate(form->Handle()));
        Settle();
        ASSERT_TRUE(guitest::Activate(window->Handle()));
        Settle();
    }

    std::unique_ptr<TestForm> other, form;
    gui::DATABROWSER* otherBrowser = nullptr;
};

enum class SavedBy { CellInB, FormWindow, OwnTableOfActiveWindow, UnshownFieldByOwnTable };

struct SavedCase {
    const char* name;
    SavedBy by;
    const char* grid;     // what A shows after the save, the current row in brackets
    const char* written;  // the row that takes the cell typed in A then
};
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class SavedInAnotherWindow : public TwoWindows, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedInAnotherWindow, IsShownInAAndACellTypedThereIsWritten) {
    const SavedCase& c = GetParam();
    switch (c.by) {
    case SavedBy::CellInB: {
        ASSERT_TRUE(guitest::Activate(other->Handle()));
        QAbstractItemModel* m = otherBrowser->View()->model();
        ASSERT_TRUE(m->setData(m->index(1, 0), "E", Qt::EditRole));  // D, the second row
        break;
    }
    case SavedBy::FormWindow: {
        ASSERT_TRUE(guitest::Activate(form->Handle()));
        RenameDInForm("E");
        break;
    }
    case SavedBy::OwnTableOfActiveWindow: {
        // As an add window saves: through a table object opened for it.
        ASSERT_TRUE(guitest::Activate(form->Handle()));
        auto t = Open();
        ASSERT_TRUE(t->Append() && t->FieldPut("NAME", rt::Value("C")) && t->Commit());
        break;
    }
    case SavedBy::UnshownFieldByOwnTable: {
        // A field no grid shows, of the row A stands on.
        ASSERT_TRUE(guitest::Activate(form->Handle()));
        auto t = Open();
        ASSERT_TRUE(t->Seek(rt::Value("D")) && t->FieldPut("CONTRACT", rt::Value("C-NEW")) && t->Commit());
        break;
    }
    }
    EXPECT_EQ(Grid(), c.grid) << "as the save was heard";
    Settle();
    EXPECT_EQ(Grid(), c.grid) << "after the save";
    ComeBackToA();
    EXPECT_EQ(Grid(), c.grid) << "after A became active";
    EXPECT_EQ(view->currentIndex().column(), 1);
    TypeAmount("9.5");
    EXPECT_TRUE(window->refused.empty());
    EXPECT_EQ(RowsHolding(9.5), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedInAnotherWindow,
                         ::testing::Values(SavedCase{"CellInB", SavedBy::CellInB, "B [E] F", "E"},
                                           SavedCase{"FormWindow", SavedBy::FormWindow, "B [E] F", "E"},
                                           SavedCase{"OwnTableOfActiveWindow", SavedBy::OwnTableOfActiveWindow,
                                                     "B C [D] F", "D"},
                                           SavedCase{"UnshownFieldByOwnTable", SavedBy::UnshownFieldByOwnTable,
                                                     "B [D] F", "D"}),
                         [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

// A save of the program through a table object of no window is no other
// workstation's, whichever window is active: A shows it at once.
TEST_F(TwoWindows, ASaveOfTheProgramMadeWhileAIsActiveIsShownAtOnce) {
    ChangeElsewhere(*Open(), Change::Key, "D", "E");
    Settle();
    EXPECT_EQ(Grid(), "B [E] F");
    TypeAmount("9.5");
    EXPECT_TRUE(window->refused.empty());
    EXPECT_EQ(RowsHolding(9.5), "E");
}

// The form window saves and a cell of A is typed at once, before any other
// event has run: it is written into the row as the form saved it.
TEST_F(TwoWindows, ACellTypedAtOnceAfterAnotherWindowsSaveIsWrittenIntoTheRowAsSaved) {
    RenameDInForm("E");
    QLineEdit* editor = OpenCell("9.5");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(window->refused.empty());
    Settle();
    EXPECT_EQ(RowsHolding(9.5), "E");
    EXPECT_EQ(Grid(), "B [E] F");
}

TEST_F(TwoWindows, AChangeByAnotherProcessSinceALastReadIsStillRefused) {
    ASSERT_TRUE(guitest::InAnotherProcess([] {
        auto t = Open();
        return t->Seek(rt::Value("D")) && t->FieldPut("NAME", rt::Value("E")) && t->Commit();
    }));
    Settle();
    EXPECT_EQ(Grid(), "B [D] F");
    TypeAmount("9.5");
    EXPECT_EQ(RowsHolding(9.5), "");
    ASSERT_EQ(window->refused.size(), 1u);
    EXPECT_EQ(window->refused[0].second, gui::DATAWINDOW::CellRefusal::RowChanged);
    EXPECT_EQ(Grid(), "B [E] F");
    TypeAmount("9.5");
    EXPECT_EQ(RowsHolding(9.5), "E");
}

// A cell typed into in A and left by a click on B is written as B becomes
// the active window: the write is A's, and B writes its own change into
// the row as A left it.
TEST_F(TwoWindows, ACellLeftByAClickOnTheOtherWindowIsThatWindowsOwnWrite) {
    ASSERT_NE(OpenCell("9.5"), nullptr);
    ASSERT_TRUE(guitest::Activate(other->Handle()));
    Settle();
    ASSERT_EQ(RowsHolding(9.5), "D") << "A's cell was not written as it was left";
    QAbstractItemModel* m = otherBrowser->View()->model();
    EXPECT_TRUE(m->setData(m->index(1, 0), "E", Qt::EditRole));
    EXPECT_TRUE(other->refused.empty());
    EXPECT_EQ(RowsHolding(9.5), "E");
}

// A cell open in A while the form window renames the row: A shows the row
// as saved around the cell; a cell typed into keeps what the clerk typed
// and is written into the row as the form left it, a cell only opened
// shows the saved value and writes nothing older over it.
struct OpenCellCase {
    const char* name;
    int column;
    const char* typed;  // nullptr: only opened
    const char* shown;  // in the cell's editor after the form's save
};
void PrintTo(const OpenCellCase& c, std::ostream* os) { *os << c.name; }

class CellOpenWhileTheFormSaves : public TwoWindows, public ::testing::WithParamInterface<OpenCellCase> {};

TEST_P(CellOpenWhileTheFormSaves, KeepsWhatTheClerkTypedAndNothingElse) {
    const OpenCellCase& c = GetParam();
    QLineEdit* editor = OpenCell(c.typed, c.column);
    ASSERT_NE(editor, nullptr);
    RenameDInForm("E");
    Settle();
    EXPECT_EQ(Grid(), "B [E] F");
    ASSERT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), c.shown);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(window->refused.empty());
    EXPECT_EQ(RowsHolding(9.5), c.typed ? "E" : "");
    EXPECT_EQ(Grid(), "B [E] F");
}

INSTANTIATE_TEST_SUITE_P(Cases, CellOpenWhileTheFormSaves,
                         ::testing::Values(OpenCellCase{"Typed", 1, "9.5", "9.5"},
                                           OpenCellCase{"OnlyOpened", 0, nullptr, "E"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
