// The browse edit window shape on a test instance over the Cool Source
// table: its columns, cell edits that go through to the file (and those
// refused), and Ctrl+D.
#include "frame_fixture.h"

#include "frame/forms/browse_form.h"

#include "gui/databrowser.h"
#include "gui/resource.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

namespace frametest {
namespace {

using gui::ControlKind;

// Registers a dialog template and a browse description, opens the window by its class name, and
// works on the grid through its Qt model, through typed keys or through window commands. An
// accepted cell edit goes from the model through the window's table to the file; a refused one
// puts the old value back and shows a box. The tests therefore look at three places: the grid, the
// file as a second table object reads it, and the boxes. Rows must be added before the window
// opens.
const gui::Registration testTemplate(gui::DialogTemplate{
    "TestBrowse", "", 300, 120, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::SingleLineEdit, .name = "DLR_ID", .x = 60, .y = 6, .width = 40, .height = 13,
         .fieldSpec = "COOLSOURCE_DLR_ID", .helpContext = "COOLSOURCE_DLR_ID"},
        {.id = 101, .kind = ControlKind::SingleLineEdit, .name = "APP_DTE", .x = 60, .y = 22, .width = 60,
         .height = 13, .fieldSpec = "COOLSOURCE_APP_DTE", .helpContext = "COOLSOURCE_APP_DTE"},
        {.id = 102, .kind = ControlKind::SingleLineEdit, .name = "NAME", .x = 60, .y = 38, .width = 120, .height = 13,
         .fieldSpec = "COOLSOURCE_NAME", .picture = "@!", .helpContext = "COOLSOURCE_NAME"},
        {.id = 103, .kind = ControlKind::SingleLineEdit, .name = "AMT_DUE", .x = 60, .y = 54, .width = 60,
         .height = 13, .fieldSpec = "COOLSOURCE_AMT_DUE", .helpContext = "COOLSOURCE_AMT_DUE"},
    }});

// The columns stand in the same order as the controls of the template and the values of Col, and
// the tests match them by position. A width of 0 hides the column but keeps it in the model, so
// the others do not move up.
const forms::BrowseForm kTestBrowse{
    .className = "TESTBROWSE",
    .templateName = "TestBrowse",
    .caption = "Edit Test Contracts",
    .tableClass = "COOLSOURCE",
    .columns = {{"DLR_ID", 0, "Dlr"}, {"APP_DTE", 11, "Date"}, {"NAME", 21, "Name:"}, {"AMT_DUE", 10, "Cost"}},
};
const forms::BrowseRegistration registration(kTestBrowse);

// Column numbers of the Qt model, counted from 0 with the hidden dealer column included; GetColumn
// counts from 1.
enum Col { kDealer, kDate, kName, kAmount };

class BrowseForm : public FrameTest {
protected:
    void Open() {
        EXPECT_TRUE(Shell()->DispatchEvent("TESTBROWSE"));
        window_ = ChildOfShell<forms::BROWSEWINDOW>();
        // An ASSERT leaves only this method, not the test that called it, so the test goes on
        // after a failure here.
        ASSERT_NE(window_, nullptr);
        browser_ = window_->Browser();
        ASSERT_NE(browser_, nullptr);
    }
    // Three contracts: SMITH, JONES, BROWN.
    void AddThree() {
        // Adding in this order gives SMITH record 1, JONES 2 and BROWN 3, while the grid counts
        // its rows from 0: grid row 1 is record 2.
        rdd::DBSERVER t("COOLSOURCE");
        for (const char* name : {"SMITH", "JONES", "BROWN"}) {
            t.Append();
            t.FieldPut("DLR_ID", rt::Value(5));
            t.FieldPut("NAME", rt::Value(name));
            t.FieldPut("AMT_DUE", rt::Value::Decimal(10, 2));
        }
        t.Commit();
    }
    // Writes straight into the model, as a cell editor does when it finishes, so the picture and
    // width that govern typing play no part. The result is false when the edit was refused.
    bool Edit(int row, Col col, const char* text) {
        QAbstractItemModel* m = browser_->View()->model();
        return m->setData(m->index(row, col), QString::fromLatin1(text), Qt::EditRole);
    }
    std::string Cell(int row, Col col) const {
        QAbstractItemModel* m = browser_->View()->model();
        return rt::RTrim(m->data(m->index(row, col), Qt::DisplayRole).toString().toStdString());
    }
    // Opens its own table object, so it reads what has reached the file and not what the window's
    // object holds.
    static std::string StoredName(long recno) {
        rdd::DBSERVER t("COOLSOURCE", true, true);
        t.GoTo(recno);
        return rt::RTrim(t.FieldGet("NAME").AsText());
    }
    void CtrlD() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
        // Delivers the key before it returns, so the callers can look at the grid at once; the
        // event stays owned by this method and may live on the stack.
        QApplication::sendEvent(browser_->View(), &press);
    }

    forms::BROWSEWINDOW* window_ = nullptr;
    gui::DATABROWSER* browser_ = nullptr;
};

TEST_F(BrowseForm, ShowsEveryRowInTheDescribedColumns) {
    AddThree();
    Open();
    EXPECT_EQ(window_->Caption(), "Edit Test Contracts");
    EXPECT_EQ(window_->View(), gui::DATAWINDOW::ViewMode::Browse);
    ASSERT_EQ(browser_->ColumnCount(), 4);
    const char* captions[] = {"Dlr", "Date", "Name:", "Cost"};
    const int widths[] = {0, 11, 21, 10};
    for (int i = 0; i < 4; ++i) {
        gui::DATACOLUMN* c = browser_->GetColumn(i + 1);
        EXPECT_EQ(c->Caption(), captions[i]);
        EXPECT_EQ(c->Width(), widths[i]);
        // Each column carries the label of the form control of its field.
        EXPECT_EQ(c->HyperLabel().Name(), window_->Controls()[size_t(i)]->Name());
        EXPECT_EQ(c->HyperLabel().HelpContext(), window_->Controls()[size_t(i)]->HyperLabel().HelpContext());
    }
    QTableView* view = browser_->View();
    EXPECT_TRUE(view->isColumnHidden(kDealer));
    // Compares two described widths, 21 for the name against 10 for the amount, because the pixel
    // widths depend on the font.
    EXPECT_GT(view->columnWidth(kName), view->columnWidth(kAmount));
    EXPECT_EQ(browser_->RowCount(), 3);
    EXPECT_EQ(Cell(1, kName), "JONES");
}

TEST_F(BrowseForm, CellEditReachesTheFile) {
    AddThree();
    Open();
    EXPECT_TRUE(Edit(1, kName, "JONES-SMITH"));
    EXPECT_EQ(StoredName(2), "JONES-SMITH");
    EXPECT_TRUE(Edit(2, kAmount, "12.75"));
    rdd::DBSERVER t("COOLSOURCE", true, true);
    t.GoTo(3);
    EXPECT_DOUBLE_EQ(t.FieldGet("AMT_DUE").AsNumber(), 12.75);
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
}

struct BadEntry {
    Col col;
    const char* text;
    const char* message;
};

void PrintTo(const BadEntry& e, std::ostream* os) { *os << e.text; }

class BrowseFormBadEntries : public BrowseForm, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BrowseFormBadEntries, AreRefusedWithAnErrorAndLeaveTheRow) {
    AddThree();
    Open();
    // Read from the grid before the edit, so the same test serves a filled amount and a date that
    // AddThree leaves unset.
    const std::string before = Cell(0, GetParam().col);
    EXPECT_FALSE(Edit(0, GetParam().col, GetParam().text));
    // Comes before the look at the boxes, so that a message shown only after the edit has returned
    // is counted too.
    Settle();
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text, GetParam().message);
    EXPECT_EQ(Cell(0, GetParam().col), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowseFormBadEntries,
                         ::testing::Values(BadEntry{kAmount, "12x", "That is not a valid number."},
                                           BadEntry{kDate, "13/45/2006", "That is not a valid date."}),
                         [](const ::testing::TestParamInfo<BadEntry>& info) {
                             return std::string(info.param.col == kAmount ? "Number" : "Date");
                         });

TEST_F(BrowseForm, CellEditOfARowLockedElsewhereRevertsAndSaysItIsInUse) {
    AddThree();
    Open();
    // Record 2 is JONES, the row edited below as grid row 1.
    Holder holder("COOLSOURCE", true, [](rdd::DBSERVER& t) { return t.GoTo(2) && t.RLock(); });
    ASSERT_TRUE(holder.Holding());
    EXPECT_FALSE(Edit(1, kName, "CHANGED"));
    Settle();
    EXPECT_EQ(Cell(1, kName), "JONES");
    EXPECT_EQ(StoredName(2), "JONES");
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_NE(boxes_.Shown()[0].text.find("in use"), std::string::npos) << boxes_.Shown()[0].text;
}

// Types into a cell as a clerk does: the cell made current, typing starts
// the edit, Enter ends it.
void TypeIntoCell(QTableView* view, int row, Col col, const char* keys) {
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, col));
    // The first key goes to the grid and opens the editor; the rest must go to the editor itself.
    // The text therefore needs at least one character, since keys + 1 would otherwise point past
    // its end.
    QTest::keyClick(view, keys[0]);
    QWidget* editor = QApplication::focusWidget();
    // If no editor opened, the focus is still on the grid and the remaining keys would go to the
    // wrong widget.
    ASSERT_NE(editor, view);
    QTest::keyClicks(editor, keys + 1);
    QTest::keyClick(editor, Qt::Key_Return);
}

TEST_F(BrowseForm, CellsAreTypedUnderTheirFieldsPictureAndWidth) {
    AddThree();
    Open();
    gui::testing::CountedBeeps beeps;
    Shell()->Handle()->activateWindow();
    // The typing helper finds the editor through the application's focus widget, which exists only
    // while one of its windows is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Shell()->Handle()));
    TypeIntoCell(browser_->View(), 1, kName, "jones-smith");
    Settle();
    EXPECT_EQ(StoredName(2), "JONES-SMITH");
    EXPECT_EQ(Cell(1, kName), "JONES-SMITH");

    rdd::DBSERVER t("COOLSOURCE", true, true);
    // FieldPos counts from 1 and the field list from 0, hence the minus 1.
    const int width = t.Fields()[size_t(t.FieldPos("NAME") - 1)].length;
    const std::string tooLong(size_t(width) + 3, 'w');
    TypeIntoCell(browser_->View(), 2, kName, tooLong.c_str());
    Settle();
    EXPECT_EQ(StoredName(3), std::string(size_t(width), 'W'));  // stopped at the width, not cut later
    // One beep for each of the three characters beyond the width, and none from the name typed
    // before. Checked ahead of the amount, which has refused keys of its own.
    EXPECT_EQ(beeps.Count(), 3);

    // Of these keys x and the final 6 are dropped, which leaves 123.45.
    TypeIntoCell(browser_->View(), 0, kAmount, "12x3.456");  // the letter and the third decimal refused
    Settle();
    t.GoTo(1);
    EXPECT_DOUBLE_EQ(t.FieldGet("AMT_DUE").AsNumber(), 123.45);
    EXPECT_TRUE(boxes_.Shown().empty());
}

// A table whose Commit the file refuses: the row keeps what the file holds.
class CommitRefused : public rdd::DBSERVER {
public:
    using DBSERVER::DBSERVER;
    bool FieldPut(std::string_view name, const rt::Value& value) override {
        // Keeps the old value before the new one goes in; the name is copied because a string_view
        // does not own its text.
        before_.emplace_back(std::string(name), FieldGet(name));
        return DBSERVER::FieldPut(name, value);
    }
    bool Commit() override {
        // Calls the base class by name: the override above would add to before_ while this loop is
        // walking through it.
        for (const auto& [name, value] : before_) DBSERVER::FieldPut(name, value);
        before_.clear();
        // This status is the text the user must see in the box.
        SetStatus("COOLSOURCE.DBF cannot be written");
        return false;
    }

private:
    std::vector<std::pair<std::string, rt::Value>> before_;
};

TEST_F(BrowseForm, ACellWhoseCommitIsRefusedRevertsAndSaysWhy) {
    AddThree();
    // Built directly and not by name, because the test has to hand in its own table object. Open()
    // is not used, so window_ stays null and only browser_ is set for the helpers.
    auto* window = new forms::BROWSEWINDOW(Shell(), kTestBrowse, std::make_shared<CommitRefused>("COOLSOURCE"));
    window->Show();
    browser_ = window->Browser();
    EXPECT_FALSE(Edit(1, kName, "CHANGED"));
    Settle();
    EXPECT_EQ(Cell(1, kName), "JONES");
    EXPECT_EQ(StoredName(2), "JONES");
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "COOLSOURCE.DBF cannot be written");
}

TEST_F(BrowseForm, CtrlDDeletesTheCurrentRowWithoutAsking) {
    AddThree();
    Open();
    // Row 1 is JONES, so SMITH and BROWN must close up to rows 0 and 1.
    browser_->SetCurrentRow(1);
    browser_->View()->setFocus();
    CtrlD();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(browser_->RowCount(), 2);
    EXPECT_EQ(Cell(0, kName), "SMITH");
    EXPECT_EQ(Cell(1, kName), "BROWN");
    EXPECT_EQ(VisibleRows("COOLSOURCE"), 2);
    EXPECT_EQ(FileRows("COOLSOURCE"), 3);  // marked, not removed
}

TEST_F(BrowseForm, CtrlDOnAnEmptyGridDoesNothing) {
    Open();
    CtrlD();
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(browser_->RowCount(), 0);
}

TEST_F(BrowseForm, OnlyTheAcceleratorsCommandDeletes) {
    AddThree();
    Open();
    // The second argument tells where the command came from: 0 for a menu, 1 for an accelerator.
    // The first call has the right command with the wrong source and the second the reverse, so
    // neither may delete; only the third, with both right, takes the count from 3 to 2.
    window_->DISPATCH(gui::Event::Command(forms::kDeleteRowCommand, 0));      // from a menu
    window_->DISPATCH(gui::Event::Command(forms::kDeleteRowCommand + 1, 1));  // another command
    EXPECT_EQ(browser_->RowCount(), 3);
    EXPECT_EQ(window_->DISPATCH(gui::Event::Command(forms::kDeleteRowCommand, 1)), 0);
    EXPECT_EQ(browser_->RowCount(), 2);
}

TEST_F(BrowseForm, DeleteOfARowLockedElsewhereSaysSo) {
    AddThree();
    Open();
    // The first record is grid row 0, the one made current below, so the delete meets the lock.
    Holder holder("COOLSOURCE", true, [](rdd::DBSERVER& t) { return t.GoTop() && t.RLock(); });
    ASSERT_TRUE(holder.Holding());
    browser_->SetCurrentRow(0);
    // Called directly, so the test covers the delete itself without depending on keys or focus.
    window_->DELETEROW();
    EXPECT_EQ(browser_->RowCount(), 3);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_NE(boxes_.Shown()[0].text.find("in use"), std::string::npos);
}

}  // namespace
}  // namespace frametest
