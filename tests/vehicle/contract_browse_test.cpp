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
#include <QTableView>
#include <QTest>

namespace vehicletest {
namespace {

struct Column {
    const char* field;
    int width;
    const char* caption;
};

struct BrowseCase {
    const char* className;
    int menuItem;  // 0: no menu item opens it
    const char* caption;
    const char* table;
    bool dialog;
    bool enterMovesToNextField;
    std::vector<Column> columns;
};
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.className; }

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
    void OpenIt() {
        AddSampleRows(GetParam().table);
        window_ = Open(GetParam().className, GetParam().menuItem);
        ASSERT_NE(window_, nullptr) << GetParam().className;
        browser_ = window_->Browser();
        ASSERT_NE(browser_, nullptr);
        view_ = browser_->View();
    }
    int ColumnOf(const char* field) const {
        for (size_t i = 0; i < GetParam().columns.size(); ++i)
            if (std::string(GetParam().columns[i].field) == field) return int(i);
        return -1;
    }
    std::string Cell(int row, const char* field) const {
        QAbstractItemModel* m = view_->model();
        return rt::Trim(m->data(m->index(row, ColumnOf(field)), Qt::DisplayRole).toString().toStdString());
    }
    // A clerk's correction: F2 on the cell, its text replaced, Enter.
    void Correct(int row, const char* field, const char* text) {
        view_->setFocus();
        view_->setCurrentIndex(view_->model()->index(row, ColumnOf(field)));
        QTest::keyClick(view_, Qt::Key_F2);
        auto* editor = view_->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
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
    EXPECT_EQ(window_->View(), gui::DATAWINDOW::ViewMode::Browse);
    ASSERT_EQ(browser_->ColumnCount(), int(c.columns.size()));
    for (size_t i = 0; i < c.columns.size(); ++i) {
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
    EXPECT_EQ(Rows(c.table).at(1).at("NAME"), "JONES-SMITH");
}

TEST_P(ContractBrowse, RowsDeletedOrAppendedAtAnotherWorkstationAreNotWrittenIntoAndAreReached) {
    const BrowseCase& c = GetParam();
    OpenIt();
    auto other = tables::MakeTable(c.table);
    ASSERT_TRUE(other->GoTo(2) && other->Delete() && other->Commit() && other->Unlock());
    Correct(1, "NAME", "JONES-SMITH");
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text,
              "This row was changed or deleted elsewhere after the list showed it, so your entry was not saved. "
              "The list now shows the rows as they are saved.");
    ASSERT_TRUE(other->GoTo(2));
    EXPECT_EQ(rt::RTrim(other->FieldGet("NAME").AsText()), "JONES");
    EXPECT_EQ(browser_->RowCount(), 2);
    EXPECT_EQ(Cell(1, "NAME"), "BROWN");

    ASSERT_TRUE(other->Append() && other->FieldPut("DLR_ID", rt::Value(7)) &&
                other->FieldPut("NAME", rt::Value("GREEN")) && other->Commit() && other->Unlock());
    QTest::keyClick(view_, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Cell(browser_->CurrentRow(), "NAME"), "GREEN");
    EXPECT_EQ(Rows(c.table).size(), 3u);
    EXPECT_EQ(boxes_.Shown().size(), 1u);
}

TEST_P(ContractBrowse, CtrlDDeletesTheCurrentRowWithoutAsking) {
    const BrowseCase& c = GetParam();
    OpenIt();
    browser_->SetCurrentRow(1);
    view_->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(view_, &press);
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(browser_->RowCount(), 2);
    EXPECT_EQ(Cell(1, "NAME"), "BROWN");
    EXPECT_EQ(VisibleRows(c.table), 2);
    EXPECT_EQ(FileRows(c.table), 3);  // marked, not removed
}

INSTANTIATE_TEST_SUITE_P(Windows, ContractBrowse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.className); });

}  // namespace
}  // namespace vehicletest
