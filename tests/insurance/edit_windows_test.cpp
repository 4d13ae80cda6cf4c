// The four insurance edit windows, one table of cases: the columns (field,
// width, heading, colour), a correction typed into a cell reaching the
// file (also one still being typed when the window closes), the table
// released with the window, and Ctrl+D.
#include "insurance_fixture.h"

#include "frame/dealers/contract_tables.h"
#include "frame/forms/browse_form.h"

#include "gui/controls.h"
#include "gui/databrowser.h"
#include "rdd/dbserver.h"
#include "tables/registry.h"

#include <QApplication>
#include <QBrush>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <optional>

namespace insurancetest {
namespace {

// The expected look of one browser column. An empty `colour` means its cells give no background at
// all, which is checked as such and not taken for white.
struct ColumnCase {
    const char* field;
    int width;
    const char* heading;
    std::optional<QColor> colour = {};
};

using Fields = std::vector<std::pair<const char*, rt::Value>>;

// One entry typed into a cell. `column` counts from 0 as the view's model does, and `stored` is
// the text `Stored` reads back, so "80" typed into an amount is expected as "80.00".
struct Correction {
    int column;
    const char* typed;
    const char* field;  // in the file
    const char* stored;
};

// Everything the tests need to know about one window. A member left out of an initializer becomes
// 0, false or empty: a case without `menuItem` is opened by its class name, one without `dialog`
// must not be a top-level window, and one without `unboundEdits` skips the second-row checks.
struct EditCase {
    const char* name;
    const char* className;
    int menuItem;  // 0: no menu item opens it
    bool dialog;
    const char* caption;
    const char* file;
    const char* table;
    std::vector<ColumnCase> columns;
    std::vector<Fields> rows;  // three sample rows
    std::vector<std::pair<const char*, QColor>> tintedEdits;
    std::vector<const char*> unboundEdits;  // show nothing of the table, also with the second row current
    Correction correction;  // in the first row
    Correction onClose;     // typed into the third row, window closed before Enter
};
// googletest prints the parameter through this in its messages; the name alone keeps a failure
// readable.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// These constants stand above `kCases` because its initializer copies them, and within one source
// file namespace variables are set up in the order they are written.
const QColor kGrey(192, 192, 192), kPink(255, 130, 130);
const rt::Date kDay = rt::Date::FromYmd(2006, 3, 7);
rt::Value Amount(double d) { return rt::Value::Decimal(d, 2); }

// The order matters: `CellNumbers` and `TwoEditWindows` pick cases by index (0, 1 and 3), so a new
// case belongs at the end. The sample rows carry dealers 5 and 9 while the fixture sets dealer 12,
// and all three are still expected in the browser: the windows don't filter by the current dealer.
const std::vector<EditCase> kCases = {
    {.name = "CreditLife",
     .className = "EDITCREDIT",
     .menuItem = 24873,
     .caption = "Edit Credit Life",
     .file = "Zarvo.dbf",
     .table = "ZARVO",
     .columns = {{"NAME", 26, "Name:"},
                 {"POL_NO", 13, "Pol No:"},
                 {"CLPREM", 12, "Cl Prem:"},
                 {"AHPREM", 12, "Ah Prem:"},
                 {"CCLPREM", 11, "CL Cancel", kGrey},
                 {"CAHPREM", 11, "AH Cancel", kGrey}},
     .rows = {{{"DLR_ID", 5}, {"NAME", "SMITH"}, {"POL_NO", "CL-1"}, {"CLPREM", Amount(125.5)}, {"AHPREM", Amount(12.5)}},
              {{"DLR_ID", 9}, {"NAME", "JONES"}, {"POL_NO", "CL-2"}, {"CCLPREM", Amount(20)}, {"CAHPREM", Amount(5)}},
              {{"DLR_ID", 5}, {"NAME", "BROWN"}, {"POL_NO", "CL-3"}, {"CLPREM", Amount(80)}}},
     .tintedEdits = {{"CCLPREM", kGrey}, {"CAHPREM", kGrey}, {"CCLPREM1", kPink}, {"CCLPREM2", kPink}},
     .unboundEdits = {"CCLPREM1", "CCLPREM2"},
     .correction = {1, "cl-9", "POL_NO", "cl-9"},
     .onClose = {3, "7.25", "AHPREM", "7.25"}},
    {.name = "Gap",
     .className = "EDITGAP",
     .menuItem = 24874,
     .caption = "Edit Gap",
     .file = "Gap.dbf",
     .table = "GAP",
     .columns = {{"APP_DTE", 11, "Date"},
                 {"NAME", 26, "Name:"},
                 {"PREFIX", 7, "Prefix:"},
                 {"WAV_NO", 12, "Wav No:"},
                 {"TERM", 11, "Term:"},
                 {"REM_DUE", 14, "Amt Due:"}},
     .rows = {{{"DLR_ID", 5}, {"APP_DTE", kDay}, {"NAME", "SMITH"}, {"WAV_NO", "W-1"}, {"TERM", 36}, {"REM_DUE", Amount(350)}},
              {{"DLR_ID", 9}, {"APP_DTE", kDay}, {"NAME", "JONES"}, {"WAV_NO", "W-2"}, {"TERM", 48}, {"REM_DUE", Amount(400)}},
              {{"DLR_ID", 5}, {"APP_DTE", kDay}, {"NAME", "BROWN"}, {"WAV_NO", "W-3"}, {"TERM", 60}, {"REM_DUE", Amount(450)}}},
     .correction = {2, "ab", "PREFIX", "ab"},
     .onClose = {1, "smith jr", "NAME", "smith jr"}},
    {.name = "SafeGuard",
     .className = "EDITGAP_SG",
     .caption = "Edit Safe-Guarg Info",
     .file = "GAP_SG.DBF",
     .table = "GAP_SG",
     .columns = {{"DLR_ID", 6, "Dlr Id:"},
                 {"CT_DTE", 8, "Date"},
                 {"NAME", 27, "Name:"},
                 {"PRODUCT", 9, "Product:"},
                 {"TERM", 6, "Term:"},
                 {"REM_DUE", 11, "Amount Due"}},
     .rows = {{{"DLR_ID", 5}, {"CT_DTE", kDay}, {"NAME", "SMITH"}, {"PRODUCT", "GAP PLUS"}, {"TERM", 36}, {"REM_DUE", Amount(495)}},
              {{"DLR_ID", 9}, {"CT_DTE", kDay}, {"NAME", "JONES"}, {"PRODUCT", "GAP"}, {"TERM", 48}, {"REM_DUE", Amount(395)}},
              {{"DLR_ID", 5}, {"CT_DTE", kDay}, {"NAME", "BROWN"}, {"PRODUCT", "GAP"}, {"TERM", 60}, {"REM_DUE", Amount(395)}}},
     .correction = {0, "77", "DLR_ID", "77"},
     .onClose = {3, "gap max", "PRODUCT", "gap max"}},
    {.name = "DiversifiedGap",
     .className = "EDIT_GAP_PIN",
     .dialog = true,
     .caption = "Edit Diversified Gap",
     .file = "Gap_Pin.dbf",
     .table = "GAP_PIN",
     .columns = {{"NAME", 22, "Name:"},
                 {"APP_DATE", 12, "Date:"},
                 {"MAKE", 13, "Make:"},
                 {"MODEL", 13, "Model:"},
                 {"YEAR", 7, "Year:"},
                 {"VIN", 8, "Vin:"},
                 {"S_P", 6, "S/P"},
                 {"REM_DUE", 13, "Amount"}},
     .rows = {{{"DLR_ID", 5}, {"NAME", "SMITH"}, {"APP_DATE", kDay}, {"MAKE", "FORD"}, {"MODEL", "F-150"}, {"YEAR", 2004},
               {"VIN", "ABC123"}, {"S_P", "S"}, {"REM_DUE", Amount(75)}},
              {{"DLR_ID", 9}, {"NAME", "JONES"}, {"APP_DATE", kDay}, {"MAKE", "CHEVY"}, {"MODEL", "TAHOE"}, {"YEAR", 2005},
               {"VIN", "XYZ789"}, {"S_P", "P"}, {"REM_DUE", Amount(95)}},
              {{"DLR_ID", 5}, {"NAME", "BROWN"}, {"APP_DATE", kDay}, {"MAKE", "DODGE"}, {"MODEL", "RAM"}, {"YEAR", 2003},
               {"VIN", "Q1W2E3"}, {"S_P", "S"}, {"REM_DUE", Amount(75)}}},
     .correction = {4, "2005", "YEAR", "2005"},
     .onClose = {7, "80", "REM_DUE", "80.00"}},
};

// The case's sample rows written straight into its table.
void AddRows(const EditCase& c) {
    // The table object lives only until this function returns, so the test's own hold on the table
    // is gone before a window opens it. A failed ASSERT here leaves just this function; the
    // calling test records the failure and runs on.
    std::unique_ptr<rdd::DBSERVER> t = tables::MakeTable(c.table);
    ASSERT_FALSE(t->Status());
    for (const Fields& row : c.rows) {
        ASSERT_TRUE(t->Append());
        // Fields a row doesn't name are never written and read back as "", as CCLPREM does in the
        // first credit life row.
        for (const auto& [field, value] : row) ASSERT_TRUE(t->FieldPut(field, value)) << field;
    }
    t->Commit();
}

// Each test fills the table first and then calls `OpenWindow`, which sets the two pointers the
// other helpers rely on. The fixture doesn't own the window: after `EndWindow` neither pointer may
// be used.
class EditWindows : public InsuranceTest, public ::testing::WithParamInterface<EditCase> {
protected:
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and not the function above.
    void AddRows() { insurancetest::AddRows(GetParam()); }
    void OpenWindow() {
        // The cast gives null both when no window was found and when it is of another type, so the
        // check below covers the two.
        window_ = dynamic_cast<gui::DATAWINDOW*>(Open(GetParam().className, GetParam().menuItem));
        ASSERT_NE(window_, nullptr);
        browser_ = window_->Browser();
        ASSERT_NE(browser_, nullptr);
    }
    QTableView* View() const { return browser_->View(); }
    // Types into a cell as the clerk does: the cell made current, the keys,
    // then Enter unless `enter` is false.
    void TypeIntoCell(int row, int column, const char* text, bool enter = true) {
        View()->setFocus();
        View()->setCurrentIndex(View()->model()->index(row, column));
        // The first key opens the cell's editor, which takes the others.
        for (const char* k = text; *k; ++k) {
            // Looked up anew for every key, because the focus moves in between: of "77" the first
            // 7 goes to the view and the second to the editor it opened.
            QWidget* target = View()->window()->focusWidget();
            QTest::keyClick(target ? target : View(), *k);
        }
        QWidget* editor = View()->window()->focusWidget();
        ASSERT_NE(editor, View()) << "no cell editor opened";
        // Leaves the editor open with its text not yet handed over, the state in which the closing
        // test needs the window.
        if (!enter) return;
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();  // the editor hands its text over once events are handled
    }
    // Read from the disk and not through the window's table object, so a change that stayed in
    // memory would not pass.
    std::vector<StoredRow> Rows() const { return Stored(GetParam().file); }

    gui::DATAWINDOW* window_ = nullptr;
    gui::DATABROWSER* browser_ = nullptr;
};

TEST_P(EditWindows, ShowEveryRowInTheirColumns) {
    const EditCase& c = GetParam();
    AddRows();
    OpenWindow();
    EXPECT_EQ(window_->Caption(), c.caption);
    EXPECT_EQ(window_->Handle()->isWindow(), c.dialog);
    EXPECT_EQ(window_->View(), gui::DATAWINDOW::ViewMode::Browse);
    EXPECT_FALSE(window_->EnterMovesToNextField());
    ASSERT_EQ(browser_->ColumnCount(), int(c.columns.size()));
    for (size_t i = 0; i < c.columns.size(); ++i) {
        const ColumnCase& want = c.columns[i];
        // `GetColumn` counts from 1 and the model from 0, so the first case is column 1 here and
        // section 0 below.
        const gui::DATACOLUMN* column = browser_->GetColumn(int(i) + 1);
        EXPECT_EQ(column->FieldName(), want.field);
        EXPECT_EQ(column->Width(), want.width) << want.field;
        EXPECT_EQ(column->Caption(), want.heading);
        // The column carries the hyperlabel of the form edit of its field.
        EXPECT_EQ(column->HyperLabel().HelpContext(), window_->Control(want.field)->HyperLabel().HelpContext());
        // Only the first row is asked for its background. A column without a colour answers with
        // an invalid variant, which becomes nullopt and so equals a case that names no colour.
        const QVariant cell = View()->model()->data(View()->model()->index(0, int(i)), Qt::BackgroundRole);
        EXPECT_EQ(cell.isValid() ? std::optional<QColor>(cell.value<QBrush>().color()) : std::nullopt, want.colour)
            << want.field;
        EXPECT_EQ(View()->model()->headerData(int(i), Qt::Horizontal).toString().toStdString(), want.heading);
    }
    EXPECT_EQ(browser_->RowCount(), 3);
    EXPECT_EQ(browser_->CurrentRow(), 0);
    for (const auto& [edit, colour] : c.tintedEdits)
        EXPECT_EQ(window_->ControlAs<gui::SINGLELINEEDIT>(edit)->Edit()->palette().color(QPalette::Base), colour) << edit;
    // Among the present cases only credit life goes on from here.
    if (c.unboundEdits.empty()) return;
    // The second row (a cancellation, where the first is a policy) made
    // current as the clerk does, with the arrow key.
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Down);
    // The browser counts rows from 0 and the table counts records from 1, so row 1 has to be
    // record 2.
    ASSERT_EQ(browser_->CurrentRow(), 1);
    EXPECT_EQ(window_->Server()->RecNo(), 2);
    for (const char* edit : c.unboundEdits) {
        EXPECT_FALSE(window_->Control(edit)->Bound()) << edit;
        EXPECT_EQ(window_->ControlAs<gui::SINGLELINEEDIT>(edit)->TextValue(), "") << edit;
    }
}

TEST_P(EditWindows, CorrectionsReachTheFileAndTheTableGoesWithTheWindow) {
    const EditCase& c = GetParam();
    AddRows();
    OpenWindow();
    // The expectation starts from the file as it is and changes one field per entry, so the
    // comparison also catches a write that touched another field or row.
    std::vector<StoredRow> expected = Rows();
    TypeIntoCell(0, c.correction.column, c.correction.typed);
    expected[0].fields[c.correction.field] = c.correction.stored;
    EXPECT_EQ(Rows(), expected);

    // A cell still being typed when the window closes is written too.
    TypeIntoCell(2, c.onClose.column, c.onClose.typed, false);
    // No Enter has been sent, so closing is what must write the text. `window_` and `browser_` are
    // not used again after this.
    window_->EndWindow();
    Settle();  // a refusal's box is posted, not shown at once
    expected[2].fields[c.onClose.field] = c.onClose.stored;
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();

    // The window's table object went with it: a new batch can empty the table.
    EXPECT_TRUE(dealers::EmptyContractTables().Done());
    // `Stored` returns deleted rows too, so an empty result means the records are gone and not
    // merely marked.
    EXPECT_TRUE(Rows().empty());
}

TEST_P(EditWindows, CtrlDDeletesExactlyTheCurrentRowWithoutAsking) {
    AddRows();
    OpenWindow();
    const std::vector<StoredRow> before = Rows();
    // The middle of three rows, so a deletion that hit the first or the last one would show.
    browser_->SetCurrentRow(1);
    View()->setFocus();
    CtrlD(*window_);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(browser_->RowCount(), 2);
    std::vector<StoredRow> expected = before;
    // The browser drops to two rows while the file keeps three; only the mark of the second
    // differs from before.
    expected[1].deleted = true;  // marked, still in the file
    EXPECT_EQ(Rows(), expected);
    // Only a command from the accelerator deletes.
    window_->DISPATCH(gui::Event::Command(forms::kDeleteRowCommand, 0));
    // A second deletion would have brought the count down to 1.
    EXPECT_EQ(browser_->RowCount(), 2);
}

TEST_P(EditWindows, CtrlDOnAnEmptyTableDoesNothing) {
    OpenWindow();
    View()->setFocus();
    CtrlD(*window_);
    // A message box may be posted and not shown at once, so pending events are handled before
    // checking that none appeared.
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(browser_->RowCount(), 0);
    EXPECT_TRUE(Rows().empty());
}

TEST_P(EditWindows, CtrlDOnATableThatDidNotOpenDoesNothing) {
    AddRows();
    const std::vector<StoredRow> before = Rows();
    {
        // The holder keeps the table for the whole block, from before the window opens until after
        // the key. Three rows are in the file, so a count of 0 shows that the window didn't get
        // the table.
        frametest::Holder holder(GetParam().table, false, [](rdd::DBSERVER&) { return true; });
        ASSERT_TRUE(holder.Holding());
        OpenWindow();
        EXPECT_EQ(browser_->RowCount(), 0);
        View()->setFocus();
        CtrlD(*window_);
        Settle();
    }
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(Rows(), before);
}

// A number typed into a cell stops at its field's width.
struct CellWidth {
    // Points into `kCases`, which is constant and lives as long as the program.
    const EditCase* window;
    Correction entry;
};
void PrintTo(const CellWidth& c, std::ostream* os) { *os << c.window->name << " " << c.entry.typed; }

class CellNumbers : public InsuranceTest, public ::testing::WithParamInterface<CellWidth> {};

// The same keys as in `TypeIntoCell`, but the file must hold less than was typed, and cutting the
// entry short must not raise a box.
TEST_P(CellNumbers, WiderThanTheirFieldStopAtItsWidth) {
    const EditCase& c = *GetParam().window;
    const Correction& e = GetParam().entry;
    AddRows(c);
    auto* window = dynamic_cast<gui::DATAWINDOW*>(Open(c.className, c.menuItem));
    ASSERT_NE(window, nullptr);
    QTableView* view = window->Browser()->View();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, e.column));
    for (const char* k = e.typed; *k; ++k) QTest::keyClick(view->window()->focusWidget(), *k);
    QTest::keyClick(view->window()->focusWidget(), Qt::Key_Return);
    Settle();
    // `at` throws for a field name the file doesn't have, where `[]` would compare against an
    // empty string.
    EXPECT_EQ(Stored(c.file)[0].fields.at(e.field), e.stored);
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();
}

// The sign and the point take up places too: "-2005" keeps four characters as "-200", and
// "123456.789" loses its sixth whole digit and its third decimal to become "12345.78". Tests are
// named after the window, and names must be unique, so a second entry for one window would need
// another naming.
INSTANTIATE_TEST_SUITE_P(Cells, CellNumbers,
                         ::testing::Values(CellWidth{&kCases[1], {4, "1234", "TERM", "123"}},
                                           CellWidth{&kCases[3], {4, "-2005", "YEAR", "-200"}},
                                           CellWidth{&kCases[0], {2, "123456.789", "CLPREM", "12345.78"}}),
                         [](const auto& info) { return std::string(info.param.window->name); });

class TwoEditWindows : public InsuranceTest {};

// The gap window is opened last, then the focus goes back to credit life, so neither the newest
// window nor both may react. The first credit row is marked because no other was made current.
TEST_F(TwoEditWindows, CtrlDDeletesOnlyInTheActiveOne) {
    const EditCase& credit = kCases[0];
    const EditCase& gap = kCases[1];
    AddRows(credit);
    AddRows(gap);
    auto* creditWindow = dynamic_cast<gui::DATAWINDOW*>(Open(credit.className, credit.menuItem));
    auto* gapWindow = dynamic_cast<gui::DATAWINDOW*>(Open(gap.className, gap.menuItem));
    ASSERT_TRUE(creditWindow && gapWindow);
    const std::vector<StoredRow> gapRows = Stored(gap.file);
    creditWindow->Browser()->View()->setFocus();
    CtrlD(*creditWindow);
    EXPECT_EQ(creditWindow->Browser()->RowCount(), 2);
    EXPECT_EQ(gapWindow->Browser()->RowCount(), 3);
    EXPECT_TRUE(Stored(credit.file)[0].deleted);
    EXPECT_EQ(Stored(gap.file), gapRows);
}

// googletest accepts only letters, digits and underscores in these names, so a case's `name` can't
// contain blanks.
INSTANTIATE_TEST_SUITE_P(Windows, EditWindows, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace insurancetest
