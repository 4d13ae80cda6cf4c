// Windows built from templates: controls, their styles and values, button
// methods, closing, timers, Enter moving on, child windows of a shell.
#include "testwindows.h"

#include "gui/cp1252.h"
#include "gui/resource.h"
#include "gui/opendialog.h"
#include "gui/seams.h"

#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using guitest::Settle;
using guitest::TestForm;

// Builds forms from a template, drives them with simulated keys and clicks, and compares what the
// controls, the Qt widgets beneath them and the form's own counters say afterwards. The fixture
// makes sure the Qt application exists before a test creates a widget, which Qt requires. Typing
// goes straight into the Qt line edit, while values are mostly read back through the form, so both
// ends of an entry are covered. Closing, timers and child windows are checked after Settle, since
// their effects may wait for the event loop.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { gui::testing::EnsureApplication(); }
    // The name must be that of a control on the form whose widget is a QLineEdit: neither the
    // lookup nor the cast is checked.
    QLineEdit* Edit(gui::WINDOW& w, const char* name) {
        return static_cast<QLineEdit*>(w.Control(name)->Handle());
    }
};

TEST_F(WindowTest, ControlsFollowTheTemplate) {
    TestForm w(nullptr);
    ASSERT_EQ(w.Controls().size(), 8u);
    const auto* t = w.Template();
    for (const auto& item : t->items) {
        gui::CONTROL* c = w.Control(item.id);
        ASSERT_NE(c, nullptr) << item.name;
        EXPECT_EQ(c->Name(), item.name);
        EXPECT_EQ(gui::FromQt(c->Handle()->objectName()), item.name);
        // The expected rectangle comes from the form's own DialogRect, so the check does not
        // depend on a fixed pixel size.
        EXPECT_EQ(c->Handle()->geometry(), w.DialogRect(item.x, item.y, item.width, item.height)) << item.name;
    }
    EXPECT_EQ(w.Control("mname"), w.Control(101));  // names match without regard to case
    EXPECT_EQ(gui::FromQt(w.Handle()->objectName()), "TESTFORM");
    EXPECT_EQ(w.Control("SC_NAME")->TextValue(), "Name:");  // mnemonic mark not shown
    EXPECT_EQ(w.Control("MNAME")->TooltipText(), "Customer name");
    // The form has not been shown, so isVisible would be false for every control; isHidden tells
    // the one hidden on purpose.
    EXPECT_TRUE(w.Control("MHIDDEN")->Handle()->isHidden());
    EXPECT_TRUE(Edit(w, "MRO")->isReadOnly());
    // Tab order is template order.
    EXPECT_EQ(Edit(w, "MNAME")->nextInFocusChain(), Edit(w, "MAMT"));
}

TEST_F(WindowTest, EntryRulesComeFromPictureAndFieldSpec) {
    TestForm w(nullptr);
    QLineEdit* name = Edit(w, "MNAME");
    // Typed in lower case: letters become capitals, the space and apostrophe stay.
    QTest::keyClicks(name, "smith o'neil");
    EXPECT_EQ(w.FieldGet("MNAME"), rt::Value("SMITH O'NEIL"));

    w.Control("MAMT")->FieldSpec(std::make_shared<rdd::FIELDSPEC>(gui::HYPERLABEL("AMT"), 'N', 8, 2));
    QLineEdit* amount = Edit(w, "MAMT");
    // The x is refused as it is typed. The text stays 12.5, while the value read back carries the
    // field's two decimals.
    QTest::keyClicks(amount, "12x.5");
    EXPECT_EQ(amount->text(), "12.5");
    EXPECT_EQ(w.FieldGet("MAMT"), rt::Value::Decimal(12.5, 2));
    amount->clear();
    EXPECT_EQ(w.FieldGet("MAMT"), rt::Value::Decimal(0, 2));  // empty reads as 0
    EXPECT_TRUE(w.FieldPut("MAMT", rt::Value(7)));
    EXPECT_EQ(amount->text(), "7.00");

    auto spec = std::make_shared<rdd::FIELDSPEC>(gui::HYPERLABEL("CODE"), 'C', 5, 0);
    w.Control("MNAME")->FieldSpec(spec);
    name->clear();
    QTest::keyClicks(name, "abcdefgh");
    // Still capitals: the new field spec adds its width of 5 without replacing the upper-case
    // rule.
    EXPECT_EQ(name->text(), "ABCDE");  // the field's width

    EXPECT_EQ(w.FieldGet("MPHONE"), rt::Value(""));  // an empty mask is empty
    QLineEdit* phone = Edit(w, "MPHONE");
    phone->setFocus();
    // The cursor goes to the start of the mask, so the ten digits fill it from the first place and
    // the mask supplies the dashes.
    phone->home(false);
    QTest::keyClicks(phone, "5551234567");
    EXPECT_EQ(w.FieldGet("MPHONE"), rt::Value("555-123-4567"));
}

TEST_F(WindowTest, AButtonRunsTheMethodOfItsName) {
    TestForm w(nullptr);
    static_cast<gui::PUSHBUTTON*>(w.Control("PBOK"))->Click();
    static_cast<gui::PUSHBUTTON*>(w.Control("PBNOTHING"))->Click();  // no such method: nothing
    EXPECT_EQ(w.oks, 1);
}

TEST_F(WindowTest, EndWindowClosesOnlyWhenQueryCloseAgrees) {
    // QPointer turns null when the form is deleted, so the test can ask whether it still exists
    // without touching freed memory.
    QPointer<TestForm> w = new TestForm(nullptr);
    w->Show();
    w->allowClose = false;
    w->EndWindow();
    Settle();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->IsVisible());
    w->Handle()->close();  // closing the frame asks too
    Settle();
    ASSERT_TRUE(w);
    // One refusal for EndWindow and one for the frame's close: each asked exactly once.
    EXPECT_EQ(w->queries, 2);
    w->allowClose = true;
    w->EndWindow();
    Settle();
    EXPECT_FALSE(w);  // a window shown modeless is freed once closed
}

TEST_F(WindowTest, TimerCallsTimerOnceForOneShot) {
    // In place before the timer is registered, so that it can record the interval: 5 seconds
    // arrive as 5000 milliseconds.
    gui::testing::FastClock clock;
    TestForm w(nullptr);
    w.RegisterTimer(5, true);
    Settle();
    // A second round, in which a timer that repeated would be counted again.
    Settle();
    EXPECT_EQ(w.timers, 1);
    EXPECT_EQ(clock.Timers(), std::vector<int>{5000});
}

TEST_F(WindowTest, EnterMovesToTheNextEntryWhenAsked) {
    TestForm w(nullptr);
    w.Show();
    // Qt gives hasFocus only to a widget in the active window, so the checks below depend on this.
    ASSERT_TRUE(guitest::Activate(w.Handle()));
    QLineEdit* name = Edit(w, "MNAME");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    // Off by default: Enter leaves the focus where it is.
    EXPECT_TRUE(name->hasFocus());
    w.EnterMovesToNextField(true);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(Edit(w, "MAMT")->hasFocus());
    QTest::keyClick(Edit(w, "MAMT"), Qt::Key_Enter);  // the hidden edit is passed over
    EXPECT_TRUE(Edit(w, "MRO")->hasFocus());
}

TEST_F(WindowTest, DataWindowsOfAShellAreItsChildWindows) {
    guitest::TestShell shell;
    QPixmap red(16, 16);
    // One solid colour, so that finding a single pure red pixel in the title bar proves the icon
    // was drawn.
    red.fill(Qt::red);
    shell.Handle()->setWindowIcon(QIcon(red));
    shell.Show();
    auto* a = new TestForm(&shell);
    auto* b = new TestForm(&shell);
    a->Show();
    b->Show();
    // Captions are set after Show, so the window list below must use the current ones.
    a->Caption("First");
    b->Caption("Second");
    Settle();
    auto subs = shell.MdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    EXPECT_EQ(subs[0]->objectName(), "TESTFORM");
    EXPECT_EQ(shell.ChildWindows().size(), 2u);
    // Each opens large enough to show its whole form, and its title bar
    // shows the shell's icon.
    const QRect form = a->DialogRect(0, 0, a->Template()->width, a->Template()->height);
    for (QMdiSubWindow* sub : subs) {
        EXPECT_GE(sub->widget()->width(), form.width());
        EXPECT_GE(sub->widget()->height(), form.height());
        // The strip above the inner widget is the title bar; its first 40 pixels are searched for
        // the icon.
        const QImage title = sub->grab(QRect(0, 0, 40, sub->widget()->y())).toImage();
        bool iconShown = false;
        for (int y = 0; y < title.height() && !iconShown; ++y)
            for (int x = 0; x < title.width() && !iconShown; ++x) iconShown = title.pixelColor(x, y) == Qt::red;
        EXPECT_TRUE(iconShown);
    }

    shell.Menu()->UpdateWindowList();
    QStringList listed;
    for (QAction* act : shell.Menu()->Action(40)->menu()->actions())
        if (act->objectName() == "TESTFORM") listed << act->text();
    // Each entry has a mnemonic number and the window's caption, in the order the forms were
    // created.
    EXPECT_EQ(listed, QStringList({"&1 First", "&2 Second"}));

    // Arrange(2) places the windows side by side without overlap; Arrange(1) lets them overlap at
    // different positions.
    shell.Arrange(2);
    EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
    shell.Arrange(1);
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());
    EXPECT_TRUE(subs[0]->geometry().intersects(subs[1]->geometry()));

    shell.DestroyChildWindows();
    Settle();
    EXPECT_TRUE(shell.ChildWindows().empty());
    EXPECT_TRUE(shell.MdiArea()->subWindowList().isEmpty());
}

TEST_F(WindowTest, PointsOfCodeMadeControlsCountFromTheBottom) {
    TestForm w(nullptr);
    auto* link = new gui::SYSLINK(&w, 201, gui::POINT{10, 5}, gui::DIMENSION{300, 20});
    link->TextValue("Mail <a href=\"mailto:x@y.example\">x@y.example</a> & <b>not bold</b>");
    // The point gives the lower left corner, measured up from the form's bottom edge. Qt wants the
    // top edge measured downwards: height - 5 - 20, so height - 25.
    EXPECT_EQ(link->Handle()->geometry(), QRect(10, w.Form()->height() - 25, 300, 20));
    EXPECT_EQ(w.Control(201), link);
    const QString html = static_cast<QLabel*>(link->Handle())->text();
    EXPECT_TRUE(html.contains("<a href=\"mailto:x@y.example\">x@y.example</a>"));
    // Only the anchor survives as markup; the bare ampersand and the other tags are escaped and so
    // appear as plain text.
    EXPECT_TRUE(html.contains("&amp; &lt;b&gt;not bold&lt;/b&gt;"));
}

}  // namespace

namespace {

TEST_F(WindowTest, TheFocusSetBeforeAChildWindowIsShownHoldsWhenItShows) {
    guitest::TestShell shell;
    shell.Show();
    ASSERT_TRUE(guitest::Activate(shell.Handle()));
    auto* w = new TestForm(&shell);
    // The form is not visible yet, so the request has to be kept until Show and must survive the
    // activation of the child window.
    w->Control("MAMT")->SetFocus();  // as POSTINIT does, before Show
    w->Show();
    Settle();
    EXPECT_TRUE(w->Control("MAMT")->HasFocus());
}

TEST_F(WindowTest, FileDialogsAnswerThroughTheSeam) {
    gui::testing::ScriptedFileDialogs files;
    files.Answer("/data/in.csv");
    // The pattern string is split at the semicolon into two filters, as the recorded call shows
    // below.
    gui::OPENDIALOG dialog(nullptr, "*.csv;*.txt");
    dialog.Caption("Import");
    EXPECT_TRUE(dialog.Show());
    EXPECT_EQ(dialog.FileName(), "/data/in.csv");
    ASSERT_EQ(files.Shown().size(), 1u);
    EXPECT_EQ(files.Shown()[0].caption, "Import");
    EXPECT_EQ(files.Shown()[0].filters, (std::vector<std::string>{"*.csv", "*.txt"}));
    EXPECT_FALSE(dialog.Show());  // nothing more scripted: Cancel
    // A cancelled dialog clears the name, so the earlier path is not mistaken for a new choice.
    EXPECT_EQ(dialog.FileName(), "");
}

}  // namespace
