// The browse view over a table far longer than it shows: it holds only the
// rows around the current one, and the keys, the table's scroll bar and the
// window's moves reach every row in the controlling order, deleted rows
// passed over, with the server on the row shown as current.
#include "testwindows.h"

#include "gui/databrowser.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"

#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using guitest::Settle;
using guitest::TestForm;

constexpr int kRows = 600;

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
        window->Use(server);
        browser = new gui::DATABROWSER(window.get());
        window->Browser(browser);
        const std::tuple<const char*, char, int> columns[] = {{"NUM", 'N', 6}, {"NAME", 'C', 10}};
        for (auto [field, type, length] : columns) {
            auto* col = new gui::DATACOLUMN(std::make_shared<rdd::FIELDSPEC>(gui::HYPERLABEL(field), type, length, 0));
            col->Width(10);
            browser->AddColumn(col);
        }
        window->ViewAs(gui::DATAWINDOW::ViewMode::Browse);
        window->Show();
        Settle();
        view = browser->View();
        view->setFocus();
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

}  // namespace
