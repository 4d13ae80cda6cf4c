// The report copies dialog and its write into the report runtime's control
// table "QZT_CTRL.dbf" (row n is report n).
#include "frame_fixture.h"

#include "frame/tools/no_copies.h"

#include "gui/controls.h"
#include "gui/registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;

namespace frametest {
namespace {

class Copies : public FrameTest {
protected:
    // The runtime's table with three reports of one copy each.
    static void MakeControlTable() {
        // A failed ASSERT here ends only this helper, not the test that called it, and it compiles
        // only because the function returns void.
        ASSERT_TRUE(rdd::DBSERVER::Create("QZT_CTRL.dbf", {{"RI_NUMBER", 'N', 2, 0},
                                                           {"RI_TITLE", 'C', 40, 0},
                                                           {"RI_TABLE", 'C', 12, 0},
                                                           {"RI_COPIES", 'N', 2, 0}}));
        // This exclusive open ends when the helper returns, so the dialog can then open the table
        // itself.
        rdd::DBSERVER t("QZT_CTRL", false);
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(t.Append());
            t.FieldPut("RI_NUMBER", rt::Value(n));
            t.FieldPut("RI_TITLE", rt::Value("REPORT " + std::to_string(n)));
            t.FieldPut("RI_TABLE", rt::Value("ETCH"));
            t.FieldPut("RI_COPIES", rt::Value(1));
        }
    }
    // Opens the table afresh on each call, so it sees what was really stored. The place in the
    // list is the row number minus one.
    static std::vector<long> CopiesByRow() {
        rdd::DBSERVER t("QZT_CTRL", true, true);
        std::vector<long> copies;
        for (t.GoTop(); !t.Eof(); t.SkipNext()) copies.push_back(long(t.FieldGet("RI_COPIES").AsInt()));
        return copies;
    }
    tools::NO_COPIES* Dialog() {
        // The dialog is made through the class registry by its name, as a window of the shell, so
        // the registration is tested too. The fixture owns it, and each call deletes the dialog
        // before, so a pointer from an earlier call must not be used again.
        dialog_.reset(dynamic_cast<tools::NO_COPIES*>(gui::FindWindowClass("NO_COPIES")(Shell())));
        return dialog_.get();
    }
    std::unique_ptr<tools::NO_COPIES> dialog_;
};

TEST_F(Copies, RowTwoGetsFourCopiesAndTheOthersKeepTheirs) {
    MakeControlTable();
    ASSERT_TRUE(Dialog()->UPDATECONTROLDBF(2, 4));
    EXPECT_EQ(CopiesByRow(), (std::vector<long>{1, 4, 1}));
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_FALSE(rdd::DBSERVER("QZT_CTRL", false).Status());  // closed again
}

TEST_F(Copies, ARowThatCannotBeHadOrTakenIsLeftAlone) {
    MakeControlTable();
    struct Case {
        int32_t recno, copies;
    };
    // The table has rows 1 to 3, so 0, -1 and 4 name no row. RI_COPIES is two characters wide: 100
    // needs three, and so does -10 with its sign. Each refusal is silent and must leave every row
    // at 1.
    for (const Case& c : {Case{0, 4}, Case{4, 4}, Case{-1, 4}, Case{2, 100}, Case{2, -10}}) {
        EXPECT_FALSE(Dialog()->UPDATECONTROLDBF(c.recno, c.copies)) << c.recno << " " << c.copies;
        EXPECT_EQ(CopiesByRow(), (std::vector<long>{1, 1, 1})) << c.recno << " " << c.copies;
    }
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(Copies, ARowAnotherProcessHoldsIsNotWritten) {
    MakeControlTable();
    // The other process opens the table shared and locks row 2 alone. That is why the write to row
    // 2 fails while the one to row 3 goes through.
    Holder holder("QZT_CTRL", true, [](rdd::DBSERVER& t) { return t.GoTo(2) && t.RLock(); });
    ASSERT_TRUE(holder.Holding());
    EXPECT_FALSE(Dialog()->UPDATECONTROLDBF(2, 4));
    EXPECT_TRUE(Dialog()->UPDATECONTROLDBF(3, 2));  // the other rows are free
    EXPECT_EQ(CopiesByRow(), (std::vector<long>{1, 1, 2}));
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(Copies, AMissingControlTableIsNamedAndNotMade) {
    EXPECT_FALSE(Dialog()->UPDATECONTROLDBF(1, 2));
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"QZT_CTRL.dbf not found"});
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    // Compares in capitals, so a table made under any spelling of the name would be found.
    for (const auto& e : fs::directory_iterator(folder_.Path()))
        EXPECT_NE(rt::Upper(e.path().filename().string()), "QZT_CTRL.DBF");
}

TEST_F(Copies, TheFieldTakesTwoDigitsAndOkOnlyCloses) {
    MakeControlTable();
    tools::NO_COPIES* dialog = Dialog();
    EXPECT_EQ(dialog->Caption(), "Dialog Caption");
    EXPECT_EQ(dialog->Control("FIXEDTEXT1")->Caption(), "Number of copies to Print");
    std::string typed;
    // Queued before Show, because Show returns only after the dialog has closed. The timer fires
    // while the dialog is up, types, keeps the text and clicks the button that ends it.
    QTimer::singleShot(0, [&] {
        auto* edit = dialog->ControlAs<gui::SINGLELINEEDIT>("MNO_COPIES");
        QTest::mouseClick(edit->Edit(), Qt::LeftButton);
        QTest::keyClicks(edit->Edit(), "123");
        typed = edit->TextValue();
        QTest::mouseClick(dialog->ControlAs<gui::PUSHBUTTON>("PUSHBUTTON1")->Button(), Qt::LeftButton);
    });
    dialog->Show();
    // Three keys were sent, and the third was not taken.
    EXPECT_EQ(rt::Trim(typed), "12");
    EXPECT_TRUE(dialog->IsClosed());
    // The button alone writes nothing: every row still has the one copy it started with, although
    // "12" was typed.
    EXPECT_EQ(CopiesByRow(), (std::vector<long>{1, 1, 1}));
}

}  // namespace
}  // namespace frametest
