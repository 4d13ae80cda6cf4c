// The dealer edit window: every dealer in number order, its columns,
// corrections typed into the cells that reach the file, and Ctrl+D.
#include "etch_accounts.h"
#include "frame_fixture.h"

#include "frame/forms/browse_form.h"

#include "gui/databrowser.h"
#include "tables/name.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

namespace frametest {
namespace {

// Opens the dealer edit window over three dealers added out of number order and compares what its
// grid shows with what the NAME table holds. The constructor adds the rows before it sends the
// menu command, so they are in the table when the window opens, and the parameterised class
// further down inherits that set-up. The tests change a cell or send a key through the grid's
// view, then open the table separately to see what was written. Numbers 3, 12 and 20 sort in that
// order, so dealer 12 starts in row 1.
class EditDealer : public FrameTest {
protected:
    EditDealer() {
        AddDealer(20, "THIRD CARS", "33");
        AddDealer(3, "FIRST MOTORS", "11");
        AddDealer(12, "BAYSIDE AUTO", "AB12");
        Shell()->MenuCommand(24881);  // Edit, "Dealer"
        window_ = ChildOfShell<forms::BROWSEWINDOW>();
        if (window_) browser_ = window_->Browser();
    }
    // Reads through the view's model, so it gives the text on display; row and col count from 0.
    // Trailing blanks are cut so that a padded field compares equal to a plain literal.
    std::string Cell(int row, int col) const {
        QAbstractItemModel* m = browser_->View()->model();
        return rt::RTrim(m->data(m->index(row, col), Qt::DisplayRole).toString().toStdString());
    }

    forms::BROWSEWINDOW* window_ = nullptr;
    gui::DATABROWSER* browser_ = nullptr;
};

TEST_F(EditDealer, ListsTheDealersByNumberWithoutTheNumber) {
    ASSERT_NE(browser_, nullptr);
    EXPECT_EQ(window_->Name(), "EDIT_DEALER");
    EXPECT_EQ(window_->Caption(), "DataWindow Caption");
    EXPECT_FALSE(window_->EnterMovesToNextField());
    const char* fields[] = {"NAME", "ADDRESS", "CSZ", "PHONE", "CNA", "ETCH_ID"};
    const char* captions[] = {"Name:", "Address:", "Csz:", "Phone:", "CNA No", "Etch ID#"};
    const int widths[] = {31, 30, 24, 20, 12, 13};
    ASSERT_EQ(browser_->ColumnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        // GetColumn counts from 1 while the arrays here and Cell count from 0, hence i + 1.
        EXPECT_EQ(browser_->GetColumn(i + 1)->FieldName(), fields[i]);
        EXPECT_EQ(browser_->GetColumn(i + 1)->Caption(), captions[i]);
        EXPECT_EQ(browser_->GetColumn(i + 1)->Width(), widths[i]);
    }
    ASSERT_EQ(browser_->RowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "FIRST MOTORS");
    EXPECT_EQ(Cell(1, 0), "BAYSIDE AUTO");
    EXPECT_EQ(Cell(2, 0), "THIRD CARS");
}

TEST_F(EditDealer, CorrectionReachesTheFileAndCtrlDDeletes) {
    ASSERT_NE(browser_, nullptr);
    QAbstractItemModel* m = browser_->View()->model();
    // Row 1 is dealer 12 and column 1 is ADDRESS, the second of the six fields.
    EXPECT_TRUE(m->setData(m->index(1, 1), QStringLiteral("9 HARBOR RD"), Qt::EditRole));
    {
        // A second table object looks the dealer up by number, so the check does not rest on what
        // the grid holds in memory. The block closes it before the deletion below.
        tables::NAME t(rt::Value(), rt::Value(true), rt::Value(true));
        ASSERT_TRUE(t.Seek(rt::Value(12)));
        EXPECT_EQ(rt::RTrim(t.FieldGet("ADDRESS").AsText()), "9 HARBOR RD");
    }
    browser_->SetCurrentRow(0);
    browser_->View()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(browser_->View(), &press);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(browser_->RowCount(), 2);
    // The deletion hides the row but does not take it out of the file: of three records two stay
    // visible, and all three are still counted.
    EXPECT_EQ(VisibleRows("NAME"), 2);
    EXPECT_EQ(FileRows("NAME"), 3);
}

class EditDealerAccounts : public EditDealer, public ::testing::WithParamInterface<AccountCase> {};

// The account typed into its cell key by key, Enter ending the entry (a
// control character cannot be typed: put into the cell).
TEST_P(EditDealerAccounts, AnAccountThatCannotNameATransferFileIsRefusedInItsCell) {
    const AccountCase& c = GetParam();
    ASSERT_NE(browser_, nullptr);
    QTableView* view = browser_->View();
    QAbstractItemModel* m = view->model();
    // Dealer 12's ETCH_ID, the last column, which holds "AB12" before the entry.
    const QModelIndex cell = m->index(1, 5);
    // The grid's own refusal wins where there is one. For "ab12" the general refusal is empty but
    // the grid's is not, so taken is false and the cell must still show "AB12".
    const char* refusal = c.gridRefusal ? c.gridRefusal : c.refusal;
    const bool taken = *refusal == 0;
    if (std::string(c.account).find('\t') != std::string::npos) {
        EXPECT_EQ(m->setData(cell, QString::fromLatin1(c.account), Qt::EditRole), taken);
    } else {
        Shell()->Handle()->activateWindow();
        // Focus follows the active window, and the editor is found through the focus further down,
        // so the test stops here if the shell does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Shell()->Handle()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        ASSERT_EQ(view->currentIndex(), cell);
        // The first key opens the cell's editor over the value shown (F2
        // opens it for an empty account, the value then rubbed out).
        const QString account = QString::fromLatin1(c.account);
        if (account.isEmpty()) QTest::keyClick(view, Qt::Key_F2);
        else QTest::keyClick(view, account[0].toLatin1());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, view);
        if (account.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Delete);
        } else {
            // The first character was already typed to open the editor, so only the rest follows:
            // for "ABCDE", "A" went to the view and "BCDE" goes to the editor.
            QTest::keyClicks(editor, account.mid(1));
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }
    Settle();
    const std::string expected = taken ? Stored(c) : "AB12";
    EXPECT_EQ(Cell(1, 5), expected);
    {
        tables::NAME t(rt::Value(), rt::Value(true), rt::Value(true));
        ASSERT_TRUE(t.Seek(rt::Value(12)));
        EXPECT_EQ(rt::RTrim(t.FieldGet("ETCH_ID").AsText()), expected);
    }
    if (taken) {
        EXPECT_TRUE(boxes_.Shown().empty());
        // The etch add window finds the dealer by the account stored.
        if (!expected.empty()) {
            // An empty account is left out because the helper also returns "" when no etch row was
            // saved, so the two could not be told apart.
            EXPECT_EQ(EtchContractAccount(*Shell(), 12), expected);
        }
    } else {
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
        EXPECT_EQ(boxes_.Shown()[0].text, refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Accounts, EditDealerAccounts, ::testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frametest
