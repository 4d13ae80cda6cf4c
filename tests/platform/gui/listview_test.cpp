// The data list view: rows from a table, columns by field, the selected
// row's texts, column sizing, and its events handed to DISPATCH.
#include "testwindows.h"

#include "gui/listview.h"
#include "gui/resource.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"
#include "runtime/valueorder.h"

#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using guitest::Settle;

// A list view that records the key-up events it sees, as a window's own
// control class does.
class RecordingList : public gui::DATALISTVIEW {
public:
    using DATALISTVIEW::DATALISTVIEW;
    long DISPATCH(const gui::Event& e) override {
        if (e.message == gui::WM_KEYUP) keysUp.push_back(static_cast<int>(e.wParam));
        return e.message == gui::WM_KEYUP && e.wParam == gui::VK_RETURN ? 0 : 1;
    }
    std::vector<int> keysUp;
};

class ListWindow : public gui::DIALOGWINDOW {
public:
    explicit ListWindow() : DIALOGWINDOW(nullptr, false) {
        SetName("LISTWINDOW");
        Create("TestList");
    }
    gui::CONTROL* CreateControl(const gui::TemplateItem& item) override {
        return item.kind == gui::ControlKind::ListView ? new RecordingList(this, item)
                                                       : DIALOGWINDOW::CreateControl(item);
    }
    RecordingList* List() const { return static_cast<RecordingList*>(Control(100)); }
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        rt::settings().deleted = true;
        ASSERT_TRUE(rdd::DBSERVER::Create("DEALERS.DBF", {{"ID_NO", 'N', 5, 0}, {"NAME", 'C', 35, 0}}));
        rdd::DBSERVER t("DEALERS", false);
        for (auto [id, name] : {std::pair{12, "SMITH MOTORS"}, std::pair{7, "A VERY LONG DEALER NAME OF MANY WORDS"}}) {
            t.Append();
            t.FieldPut("ID_NO", rt::Value(id));
            t.FieldPut("NAME", rt::Value(name));
        }
        t.Commit();
        t.Close();
    }
    guitest::TempFolder folder;
    rt::SettingsGuard settings;
};

TEST_F(ListViewTest, RowsComeFromTheTableAndTheSelectionGivesTheirTexts) {
    ListWindow w;
    RecordingList* list = w.List();
    EXPECT_EQ(list->List()->objectName(), "DATALISTVIEW1");
    list->Server(std::make_shared<rdd::DBSERVER>("DEALERS", true, true));
    list->DeleteAllColumns();
    list->AddColumn(new gui::LISTVIEWCOLUMN(10, "ID_NO", "ID Number"));
    list->AddColumn(new gui::LISTVIEWCOLUMN(40, "NAME", "Dealer Name"));
    ASSERT_EQ(list->ItemCount(), 2);
    EXPECT_EQ(list->ColumnCount(), 2);
    EXPECT_EQ(list->GetColumn(2)->Name(), "NAME");
    EXPECT_EQ(list->ColumnPosition("name"), 1);
    EXPECT_FALSE(list->GetSelectedItem());

    list->SelectItem(0);
    auto item = list->GetSelectedItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetText("ID_NO"), "12");
    EXPECT_EQ(item->GetText("NAME"), "SMITH MOTORS");
    EXPECT_EQ(item->GetValue("ID_NO"), rt::Value(12));
}

TEST_F(ListViewTest, ColumnsSizeToTheirCellsOrHeader) {
    ListWindow w;
    RecordingList* list = w.List();
    list->Server(std::make_shared<rdd::DBSERVER>("DEALERS", true, true));
    list->AddColumn(new gui::LISTVIEWCOLUMN(10, "ID_NO", "ID Number"));
    list->AddColumn(new gui::LISTVIEWCOLUMN(10, "NAME", "Name"));
    list->SetColumnWidth(0, gui::LVSCW_AUTOSIZE);
    const int cells = list->ColumnWidth(0);
    list->SetColumnWidth(0, gui::LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_GT(list->ColumnWidth(0), cells);  // the header is wider than "12"
    list->SetColumnWidth(1, gui::LVSCW_AUTOSIZE);
    const int names = list->ColumnWidth(1);
    list->SetColumnWidth(1, gui::LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_EQ(list->ColumnWidth(1), names);  // the long name is wider than the header
}

TEST_F(ListViewTest, KeysReachTheControlsDispatch) {
    ListWindow w;
    w.Show();
    ASSERT_TRUE(guitest::Activate(w.Handle()));
    RecordingList* list = w.List();
    list->SetFocus();
    QTest::keyClick(list->List(), Qt::Key_Escape);
    QTest::keyClick(list->List(), Qt::Key_Return);
    EXPECT_EQ(list->keysUp, (std::vector<int>{gui::VK_ESCAPE, gui::VK_RETURN}));
}

// A table that counts the values read from its rows.
class CountingTable : public rdd::DBSERVER {
public:
    using DBSERVER::DBSERVER;
    rt::Value FieldGet(std::string_view name) const override {
        ++reads;
        return DBSERVER::FieldGet(name);
    }
    mutable int reads = 0;
};

// The list keeps no copy of its texts: the view's rows are read from the
// table as they are drawn, only those in sight and each once for all its
// cells, and show what the table holds by then.
TEST_F(ListViewTest, RowsAreReadFromTheTableAsTheyAreShown) {
    {
        rdd::DBSERVER t("DEALERS", false);
        for (int i = 0; i < 200; ++i) {
            t.Append();
            t.FieldPut("ID_NO", rt::Value(100 + i));
            t.FieldPut("NAME", rt::Value("DEALER " + std::to_string(i)));
        }
        t.Commit();
    }
    ListWindow w;
    RecordingList* list = w.List();
    list->AddColumn(new gui::LISTVIEWCOLUMN(10, "ID_NO", "ID Number"));
    list->AddColumn(new gui::LISTVIEWCOLUMN(40, "NAME", "Dealer Name"));
    auto table = std::make_shared<CountingTable>("DEALERS", true, true);
    list->Server(table);
    ASSERT_EQ(list->ItemCount(), 202);
    EXPECT_EQ(table->reads, 202 * 2);  // filled and measured in one walk
    {
        rdd::DBSERVER other("DEALERS", true);  // another program renames the first dealer
        ASSERT_TRUE(other.GoTop());
        ASSERT_TRUE(other.FieldPut("NAME", rt::Value("RENAMED MOTORS")));
        ASSERT_TRUE(other.Commit());
    }
    table->reads = 0;
    w.Show();
    QTreeView* view = list->List();
    view->viewport()->repaint();
    const int drawn = table->reads;
    const int inSight = view->viewport()->height() / view->sizeHintForRow(0) + 2;
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, inSight * 2);
    EXPECT_LT(inSight, 100);
    EXPECT_EQ(view->model()->index(0, 1).data().toString().toStdString(), "RENAMED MOTORS");
    EXPECT_EQ(view->model()->index(201, 0).data().toString().toStdString(), "299");
}

TEST_F(ListViewTest, ATableThatDidNotOpenGivesAnEmptyList) {
    ListWindow w;
    RecordingList* list = w.List();
    list->AddColumn(new gui::LISTVIEWCOLUMN(10, "ID_NO", "ID Number"));
    list->Server(std::make_shared<rdd::DBSERVER>("MISSING", true, true));
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_FALSE(list->GetSelectedItem());
}

// The long name as the 35 characters of the field hold it.
constexpr const char* kStoredLongName = "A VERY LONG DEALER NAME OF MANY WOR";

// The table's rows and rows added after them: values, sorting and sizing
// treat them alike, and a sort keeps each row's texts with its values.
TEST_F(ListViewTest, TableRowsAndAddedRowsSortAndSizeAlike) {
    ListWindow w;
    RecordingList* list = w.List();
    list->AddColumn(new gui::LISTVIEWCOLUMN(10, "ID_NO", "ID Number"));
    list->AddColumn(new gui::LISTVIEWCOLUMN(10, "NAME", "Name"));
    list->Server(std::make_shared<rdd::DBSERVER>("DEALERS", true, true));
    list->SetColumnWidth(1, gui::LVSCW_AUTOSIZE);
    const int tableWidth = list->ColumnWidth(1);
    gui::LISTVIEWITEM added;
    added.SetValue("ID_NO", rt::Value(3));
    added.SetValue("NAME", rt::Value("AN ADDED DEALER WHOSE NAME IS LONGER THAN ANY OF THE TABLE"));
    list->AddItem(added);
    ASSERT_EQ(list->ItemCount(), 3);
    list->SetColumnWidth(1, gui::LVSCW_AUTOSIZE);
    EXPECT_GT(list->ColumnWidth(1), tableWidth);
    EXPECT_EQ(list->ValueList(*list->GetColumn(1)),
              (std::vector<rt::Value>{rt::Value(12), rt::Value(7), rt::Value(3)}));
    ASSERT_NE(list->GetItem(1), nullptr);
    EXPECT_EQ(list->GetItem(1)->GetText("NAME"), kStoredLongName);
    EXPECT_EQ(list->GetItem(3), nullptr);

    list->SelectItem(0);  // SMITH MOTORS stays selected through the sort
    ASSERT_TRUE(list->SortItems(
        [](intptr_t a, intptr_t b, intptr_t) {
            return rt::CompareValues(reinterpret_cast<const gui::LISTVIEWITEM*>(a)->GetValue("ID_NO"),
                                     reinterpret_cast<const gui::LISTVIEWITEM*>(b)->GetValue("ID_NO"));
        },
        0));
    const char* names[] = {"AN ADDED DEALER WHOSE NAME IS LONGER THAN ANY OF THE TABLE",
                           kStoredLongName, "SMITH MOTORS"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(list->GetItem(r)->GetText("NAME"), names[r]);
        EXPECT_EQ(list->List()->model()->index(r, 1).data().toString().toStdString(), names[r]);
    }
    auto item = list->GetSelectedItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetValue("ID_NO"), rt::Value(12));
}

}  // namespace
