// The sortable list view: the direction of a first sort by a column and of
// a second one, numbers, dates, mixed values, sizing every column, and the
// context menu's commands handed to the owner window.
#include "frame/dealers/mylistview.h"
#include "frame/dealers/search_window.h"

#include "gui/dialogwindow.h"
#include "gui/menu.h"
#include "gui/testing.h"

#include <QHeaderView>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using rt::Value;

// Sorts a list view of four rows by text, number, date and mixed columns, and sends it menu
// commands to see who handles them. ListOwner builds its window with a RecordingList in place of
// the ordinary list view, and the fixture fills that list afresh for each test. Sorting keeps
// state in the list, the current column and its direction, so the order of the sort calls inside a
// test matters. Shown reads the result back from the Qt model and compares it with the list's own
// items.
const gui::Registration contextMenu(gui::MenuResource{
    "ListContextMenu", {gui::MenuPopup(600, "Context", {gui::MenuItem(601, "Sort by Name")})}});

// Records the commands that reach the list view's own handling.
class RecordingList : public dealers::MYLISTVIEW {
public:
    using MYLISTVIEW::MYLISTVIEW;
    std::vector<int> ownCommands;

protected:
    // Notes the command and then passes the event on, so the list still behaves as it would
    // without the recording.
    long OwnDispatch(const gui::Event& e) override {
        if (e.message == gui::WM_COMMAND) ownCommands.push_back(static_cast<int>(e.LoWord()));
        return MYLISTVIEW::OwnDispatch(e);
    }
};

class ListOwner : public gui::DIALOGWINDOW {
public:
    ListOwner() : DIALOGWINDOW(nullptr, false) {
        SetName("LISTOWNER");
        Create("SearchWindow");
        // The name must match the one the menu item is registered under in the context menu test;
        // sorts then counts the commands that reached the owner.
        RegisterMethod("SORTBYNAME", [this] { ++sorts; });
    }
    // Swaps in the recording list for list view items and leaves other controls to the base class.
    // Create runs in this class's constructor body, not in the base constructor, so the virtual
    // call lands here.
    gui::CONTROL* CreateControl(const gui::TemplateItem& item) override {
        return item.kind == gui::ControlKind::ListView ? new RecordingList(this, item)
                                                       : DIALOGWINDOW::CreateControl(item);
    }
    // The cast is not checked: it relies on control 100 of the template being the list view that
    // CreateControl made.
    RecordingList& List() const { return *static_cast<RecordingList*>(Control(100)); }
    int sorts = 0;
};

struct Row {
    Value name, amount, date, mixed;
};

class MyListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        owner = std::make_unique<ListOwner>();
        auto& list = owner->List();
        for (const char* c : {"NAME", "AMOUNT", "DATE", "MIXED"}) list.AddColumn(new dealers::MYLISTVIEWCOLUMN(8, c, c));
        // The values are picked for edge cases: MILLER and BAKER share the amount 10.50, ADAMS has
        // an empty date, and the mixed column holds two texts, a number and an empty value.
        const Row rows[] = {
            {Value("MILLER"), Value::Decimal(10.5, 2), Value(rt::Date::FromYmd(2024, 3, 1)), Value("b")},
            {Value("ADAMS"), Value::Decimal(-2, 2), Value(rt::Date()), Value(7)},
            {Value("ZENITH"), Value::Decimal(100, 2), Value(rt::Date::FromYmd(2023, 12, 31)), Value()},
            {Value("BAKER"), Value::Decimal(10.5, 2), Value(rt::Date::FromYmd(2024, 1, 15)), Value("a")},
        };
        for (const Row& r : rows) {
            gui::LISTVIEWITEM item;
            item.SetValue("NAME", r.name);
            item.SetValue("AMOUNT", r.amount);
            item.SetValue("DATE", r.date);
            item.SetValue("MIXED", r.mixed);
            list.AddItem(item);
        }
    }
    // The names in the order the list shows them.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        const QAbstractItemModel* rows = owner->List().List()->model();
        for (int r = 0; r < rows->rowCount(); ++r) {
            names.push_back(rows->index(r, 0).data().toString().toStdString());
            // Items count from 0 here, whereas columns are fetched from 1. A sort that moved the
            // displayed rows without the items, or the reverse, fails at this check.
            EXPECT_EQ(owner->List().GetItem(r)->GetText("NAME"), names.back());  // rows and items agree
        }
        return names;
    }
    std::unique_ptr<ListOwner> owner;
};

using Names = std::vector<std::string>;

TEST_F(MyListViewTest, ATextColumnStartsDescendingAndTurnsOnTheSecondSort) {
    auto& list = owner->List();
    // The column is added as "NAME", so finding it by "name" shows that case is ignored.
    EXPECT_TRUE(list.SORTBYCOLUMN("name"));
    EXPECT_TRUE(list.LDESCEND());
    EXPECT_EQ(Shown(), (Names{"ZENITH", "MILLER", "BAKER", "ADAMS"}));
    // Column 1 is the same column as "name" above, so this counts as its second sort and turns the
    // direction.
    EXPECT_TRUE(list.SORTBYCOLUMN(1));
    EXPECT_FALSE(list.LDESCEND());
    EXPECT_EQ(Shown(), (Names{"ADAMS", "BAKER", "MILLER", "ZENITH"}));
    EXPECT_EQ(list.OSORTCOLUMN(), list.GetColumn(1));
}

TEST_F(MyListViewTest, NumbersAndDatesStartAscending) {
    auto& list = owner->List();
    list.SORTBYCOLUMN("NAME");  // descending, to be overridden by the next column
    EXPECT_TRUE(list.SORTBYCOLUMN(list.GetColumn(2)));
    // The direction belongs to the current column: the descending NAME sort does not carry over to
    // AMOUNT.
    EXPECT_FALSE(list.LDESCEND());
    // Equal amounts keep the order they had.
    EXPECT_EQ(Shown(), (Names{"ADAMS", "MILLER", "BAKER", "ZENITH"}));
    list.SORTBYCOLUMN("AMOUNT");
    // Equal amounts are not reversed with the rest: MILLER stays ahead of BAKER in both
    // directions.
    EXPECT_EQ(Shown(), (Names{"ZENITH", "MILLER", "BAKER", "ADAMS"}));
    list.SORTBYCOLUMN("DATE");
    EXPECT_FALSE(list.LDESCEND());
    EXPECT_EQ(Shown(), (Names{"ADAMS", "ZENITH", "BAKER", "MILLER"}));  // the empty date first
}

TEST_F(MyListViewTest, MixedValuesOrderByKindThenValue) {
    auto& list = owner->List();
    // The first row's value decides the starting direction. Without this sort MILLER's "b" would
    // be first, and a text column starts descending.
    list.SORTBYCOLUMN("DATE");  // ADAMS (a number) comes first in the mixed column
    list.SORTBYCOLUMN("MIXED");
    EXPECT_FALSE(list.LDESCEND());  // its first value is a number
    EXPECT_EQ(Shown(), (Names{"ZENITH", "ADAMS", "BAKER", "MILLER"}));  // nothing, 7, "a", "b"
    list.SORTBYCOLUMN("MIXED");
    EXPECT_EQ(Shown(), (Names{"MILLER", "BAKER", "ADAMS", "ZENITH"}));
}

TEST_F(MyListViewTest, UnknownColumnsSortNothing) {
    auto& list = owner->List();
    EXPECT_FALSE(list.SORTBYCOLUMN("NOSUCH"));
    // There are only four columns, so 9 is out of range. A failed sort leaves no sort column set
    // and the rows in the order they were added.
    EXPECT_FALSE(list.SORTBYCOLUMN(9));
    EXPECT_EQ(list.OSORTCOLUMN(), nullptr);
    EXPECT_EQ(Shown(), (Names{"MILLER", "ADAMS", "ZENITH", "BAKER"}));
}

TEST_F(MyListViewTest, SortRuleInBothDirections) {
    auto& list = owner->List();
    struct Case {
        Value a, b;
        int ascending;
    };
    // The last two cases compare different kinds: an empty value comes before the number 0, and
    // the number 5 before the text "5".
    const Case cases[] = {
        {Value(1), Value(2), -1},
        {Value("B"), Value("A"), 1},
        {Value("A"), Value("A"), 0},
        {Value(rt::Date::FromYmd(2024, 1, 1)), Value(rt::Date::FromYmd(2023, 1, 1)), 1},
        {Value(false), Value(true), -1},
        {Value(), Value(0), -1},
        {Value(5), Value("5"), -1},
    };
    list.SORTBYCOLUMN("AMOUNT");  // ascending
    for (const Case& c : cases) EXPECT_EQ(list.SORTRULE(c.a, c.b), c.ascending);
    // Sorting again by the same column only serves to turn the direction; SORTRULE then gives each
    // result with its sign reversed, and equal values still give 0.
    list.SORTBYCOLUMN("AMOUNT");  // descending
    for (const Case& c : cases) EXPECT_EQ(list.SORTRULE(c.a, c.b), -c.ascending);
    EXPECT_EQ(dealers::LISTVIEW_COMPARECOLUMNVALUES(0, 0, 0), 0);  // no list behind the handle
}

TEST_F(MyListViewTest, AutosizeFitsTheWiderOfCellsAndHeader) {
    auto& list = owner->List();
    EXPECT_EQ(&list.AUTOSIZE(), &list);
    const QFontMetrics fm = list.List()->fontMetrics();
    EXPECT_GE(list.ColumnWidth(0), fm.horizontalAdvance("ZENITH"));
    EXPECT_GE(list.ColumnWidth(1), list.List()->header()->fontMetrics().horizontalAdvance("AMOUNT"));
    // The upper bound catches a column that was merely made very wide: the longest name may have
    // less than 40 pixels to spare.
    EXPECT_LT(list.ColumnWidth(0), fm.horizontalAdvance("ZENITH") + 40);
}

TEST_F(MyListViewTest, ContextMenuCommandsGoToTheOwner) {
    auto& list = owner->List();
    // The command counts as handled, result 1, both here and when the owner takes it later, so the
    // counters have to show where it went.
    EXPECT_EQ(list.DISPATCH(gui::Event::Command(601, 0)), 1);
    EXPECT_EQ(owner->sorts, 0);  // no context menu yet: the list's own handling
    EXPECT_EQ(list.ownCommands, std::vector<int>{601});
    auto menu = std::make_unique<gui::MENU>(owner.get(), "ListContextMenu");
    menu->RegisterItem(601, gui::HYPERLABEL("SORTBYNAME", "Sort by Name"));
    // The list takes over the menu, so the local pointer is empty afterwards.
    list.ContextMenu(std::move(menu));
    // Clears the 601 recorded above, so that an empty record below proves the list did not handle
    // the next command itself.
    list.ownCommands.clear();
    EXPECT_EQ(list.DISPATCH(gui::Event::Command(601, 0)), 1);
    EXPECT_EQ(owner->sorts, 1);
    EXPECT_TRUE(list.ownCommands.empty());
    gui::Event fromControl = gui::Event::Command(601, 0);
    fromControl.lParam = 1;  // a control's notification, not a menu's
    list.DISPATCH(fromControl);
    list.DISPATCH(gui::Event::Command(601, 1));  // an accelerator's
    list.DISPATCH(gui::Event::Command(777, 0));  // another menu's command
    EXPECT_EQ(owner->sorts, 1);
    // Only a command that is in the menu, has no control behind it and carries code 0 goes to the
    // owner; these three each break one of those conditions.
    EXPECT_EQ(list.ownCommands, (std::vector<int>{601, 601, 777}));
}

}  // namespace
