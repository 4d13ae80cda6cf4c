// A credit life policy and its cancellation entered for one dealer from
// the File menu, seen together in the credit life edit window, and gone
// when the clerk chooses the next dealer, although the edit window had
// the table open a moment before.
#include "insurance_fixture.h"

#include "frame/dealers/dealer_selection.h"
#include "frame/dealers/search_window.h"
#include "frame/session.h"

#include "gui/databrowser.h"
#include "gui/listview.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace insurancetest {
namespace {

class CreditLifeRoad : public InsuranceTest {
protected:
    std::string Cell(gui::DATABROWSER& b, int row, int column) {
        QAbstractItemModel* m = b.View()->model();
        return rt::Trim(m->data(m->index(row, column)).toString().toStdString());
    }
    // One contract typed into the add window that the menu item opens,
    // Accept, and the window closed.
    void Enter(const char* className, int menuItem, const char* close,
               const std::vector<std::pair<const char*, const char*>>& entries) {
        gui::WINDOW* w = Open(className, menuItem);
        ASSERT_NE(w, nullptr);
        for (const auto& [control, text] : entries) Type(*w, control, text);
        Click(*w, "PBACCEPT");
        Click(*w, close);
    }
    // Edit, "Select Dealer for Session": the dealer in row `row` of the
    // search list, then Accept.
    void ChooseDealer(int row) {
        Shell()->MenuCommand(24883);
        auto* selection = ChildOfShell<dealers::DEALERSELECTION>();
        ASSERT_NE(selection, nullptr);
        QTimer::singleShot(0, [row] {
            auto* list = dynamic_cast<dealers::SEARCHDEALER*>(gui::WINDOW::FromWidget(QApplication::activeModalWidget()));
            if (list) {
                list->List()->SelectItem(row);
                QTest::keyClick(list->List()->Handle(), Qt::Key_Return);
            }
            if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
        });
        Click(*selection, "PBSEARCH");
        Click(*selection, "PBACCEPT");
    }
};

TEST_F(CreditLifeRoad, PolicyAndCancellationAreTwoRowsUntilTheNextDealer) {
    AddDealer(12, "BAYSIDE AUTO");
    AddDealer(20, "THIRD CARS");

    Enter("ADD_CREDIT", 24859, "PBCANCEL", {{"MNAME", "SMITH"}, {"MPOL_NO", "CL-100"}, {"MCLPREM", "125.50"},
                                            {"MAHPREM", "12.50"}});
    Enter("ADD_CANCEL", 24860, "PRCANCEL", {{"MNAME", "SMITH"}, {"MPOL_NO", "CL-100"}, {"MCCLPREM", "60.00"},
                                            {"MCAHPREM", "6.25"}});
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();

    auto* edit = dynamic_cast<gui::DATAWINDOW*>(Open("EDITCREDIT", 24873));
    ASSERT_NE(edit, nullptr);
    gui::DATABROWSER& grid = *edit->Browser();
    ASSERT_EQ(grid.RowCount(), 2);
    // The amounts a row of the other kind never wrote show as empty cells.
    const std::vector<std::string> policyRow{"SMITH", "CL-100", "125.50", "12.50", "", ""};
    const std::vector<std::string> cancelRow{"SMITH", "CL-100", "", "", "60.00", "6.25"};
    for (int col = 0; col < 6; ++col) {
        EXPECT_EQ(Cell(grid, 0, col), policyRow[size_t(col)]) << col;
        EXPECT_EQ(Cell(grid, 1, col), cancelRow[size_t(col)]) << col;
    }
    edit->EndWindow();

    ChooseDealer(1);
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();
    EXPECT_EQ(frame::CURRENT_DLR_ID, 20);
    EXPECT_TRUE(Stored("Zarvo.dbf").empty());
}

}  // namespace
}  // namespace insurancetest
