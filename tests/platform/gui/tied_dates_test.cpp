// A date typed into a field tied to the table, in the form made from the
// table's fields and in its grid, and left by Tab or Enter: the two agree.
// What reads as a date is stored; what does not is refused where it was
// typed and the stored date is kept: the form's entry keeps the text, the
// focus and the tip that says why, the grid's cell reports its refusal.
#include "testwindows.h"

#include "gui/databrowser.h"
#include "gui/dateentry.h"
#include "gui/entrymessage.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"

#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using guitest::Settle;

constexpr const char* kStoredBefore = "01/02/1970";

struct DateCase {
    const char* name;
    const char* typed;
    Qt::Key leave;
    const char* stored;  // nullptr: refused, the date stored before kept
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class TableWindow : public gui::DATAWINDOW {
public:
    explicit TableWindow(std::shared_ptr<rdd::DBSERVER> table) : DATAWINDOW(nullptr) {
        CreateFieldForm(*table);
        Use(std::move(table));
    }
    void BrowserWriteRefused(std::string_view, CellRefusal why) override { refused.push_back(why); }
    std::vector<CellRefusal> refused;
};

class TiedDate : public ::testing::TestWithParam<DateCase> {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        rt::SetEpoch(2000);  // as the program sets it
        ASSERT_TRUE(rdd::DBSERVER::Create("PEOPLE.DBF", {{"NAME", 'C', 10, 0}, {"AMT", 'N', 8, 2}, {"BORN", 'D', 8, 0}}));
        {
            rdd::DBSERVER t("PEOPLE", false);
            ASSERT_TRUE(t.Append());
            t.FieldPut("NAME", rt::Value("ANN"));
            t.FieldPut("BORN", rt::Value(rt::Date::FromYmd(1970, 1, 2)));
            ASSERT_TRUE(t.Commit());
        }
        window = std::make_unique<TableWindow>(std::make_shared<rdd::DBSERVER>("PEOPLE"));
        window->Show();
        ASSERT_TRUE(guitest::Activate(window->Handle()));
    }
    void TearDown() override {
        window.reset();
        Settle();
    }
    static std::string Stored() {
        rdd::DBSERVER t("PEOPLE");
        t.GoTo(1);
        const rt::Date d = t.FieldGet("BORN").AsDate();
        return d.IsEmpty() ? "" : d.ToString();
    }
    static std::string Expected() { return GetParam().stored ? GetParam().stored : kStoredBefore; }
    QLineEdit* Entry(const char* name) const { return static_cast<QLineEdit*>(window->Control(name)->Handle()); }

    guitest::TempFolder folder;
    rt::SettingsGuard settings;
    std::unique_ptr<TableWindow> window;
};

TEST_P(TiedDate, InTheFormsEntry) {
    const DateCase& c = GetParam();
    QLineEdit* amount = Entry("AMT");
    QLineEdit* born = Entry("BORN");
    amount->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(amount, Qt::Key_Tab);  // the clerk arrives at the date
    ASSERT_TRUE(born->hasFocus());
    QTest::keyClicks(born, c.typed);
    QTest::keyClick(born, c.leave);
    Settle();
    EXPECT_EQ(Stored(), Expected());
    if (c.stored) {
        EXPECT_EQ(born->text().toStdString(), c.stored);
        EXPECT_EQ(gui::EntryMessage(born), QString());
    } else {
        EXPECT_EQ(born->text().toStdString(), c.typed);
        EXPECT_TRUE(born->hasFocus());
        EXPECT_EQ(gui::EntryMessage(born), gui::NotADateTip(QString::fromLatin1(c.typed)));
    }
}

TEST_P(TiedDate, InTheGridsCell) {
    const DateCase& c = GetParam();
    window->ViewTable();
    QTableView* view = window->Browser()->View();
    const QModelIndex cell = view->model()->index(0, 2);
    view->setCurrentIndex(cell);
    view->edit(cell);
    Settle();
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, c.typed);
    QTest::keyClick(editor, c.leave);
    Settle();
    EXPECT_EQ(Stored(), Expected());
    using Why = gui::DATAWINDOW::CellRefusal;
    EXPECT_EQ(window->refused, c.stored ? std::vector<Why>{} : std::vector<Why>{Why::NotAValue});
}

INSTANTIATE_TEST_SUITE_P(Cases, TiedDate, ::testing::Values(
    DateCase{"ShortDateTab", "3/7/06", Qt::Key_Tab, "03/07/2006"},
    DateCase{"FullDateEnter", "12/31/2024", Qt::Key_Return, "12/31/2024"},
    DateCase{"ThreeDigitYearTab", "03/07/200", Qt::Key_Tab, nullptr},
    DateCase{"ThreeDigitYearEnter", "03/07/200", Qt::Key_Return, nullptr},
    DateCase{"NoSuchMonthTab", "13/45/2006", Qt::Key_Tab, nullptr},
    DateCase{"NoSuchMonthEnter", "13/45/2006", Qt::Key_Return, nullptr},
    DateCase{"NoSuchDayTab", "02/30/2025", Qt::Key_Tab, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
