// The shell's child windows: one larger than the work area opens inside it,
// its form scrolled, and the control the focus moves to scrolled into view;
// the next-window keys walk through every child window in the order of the
// window list, round and back.
#include "testwindows.h"

#include "gui/resource.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using gui::ControlKind;
using guitest::Settle;
using guitest::TestForm;

// A form wider and taller than the test shell's work area: an entry at its
// top left, one at its bottom right.
const gui::Registration tall(gui::DialogTemplate{
    "TestTall", "Test tall", 420, 420, 0, "MS Shell Dlg", 8,
    {
        {.id = 101, .kind = ControlKind::SingleLineEdit, .name = "MTOP", .x = 5, .y = 5, .width = 60, .height = 12},
        {.id = 102, .kind = ControlKind::SingleLineEdit, .name = "MBOTTOM", .x = 350, .y = 400, .width = 60,
         .height = 12},
    }});

class ChildWindows : public guitest::WithApp, public ::testing::Test {
protected:
    ChildWindows() {
        shell.Handle()->resize(520, 420);
        EXPECT_TRUE(guitest::Activate(shell.Handle()));
    }
    ~ChildWindows() override {
        shell.DestroyChildWindows();
        Settle();
    }
    TestForm* Open(const char* caption, const char* templateName = "TestForm") {
        auto* w = new TestForm(&shell, templateName);
        w->Caption(caption);
        w->Show();
        Settle();
        return w;
    }
    QMdiSubWindow* Sub(gui::WINDOW* w) { return static_cast<QMdiSubWindow*>(w->Handle()); }
    QRect WorkArea() { return QRect(QPoint(0, 0), shell.MdiArea()->viewport()->size()); }
    QString Active() {
        QMdiSubWindow* sub = shell.MdiArea()->activeSubWindow();
        return sub ? sub->windowTitle() : QString();
    }
    guitest::TestShell shell;
};

// The part of `w` the scroll area shows lies whole in its viewport.
bool InView(const QScrollArea* scroll, const QWidget* w) {
    const QRect at(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
    return scroll->viewport()->rect().contains(at);
}

TEST_F(ChildWindows, OneLargerThanTheWorkAreaOpensInsideItAndScrollsToTheFocus) {
    TestForm* small = Open("Small");
    TestForm* big = Open("Big", "TestTall");
    QMdiSubWindow* sub = Sub(big);
    const QSize form = big->DialogRect(0, 0, 420, 420).size();
    ASSERT_TRUE(form.width() > WorkArea().width() && form.height() > WorkArea().height())
        << "the form is not larger than the work area";
    EXPECT_TRUE(WorkArea().contains(sub->geometry()))
        << "at " << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height();
    EXPECT_FALSE(shell.MdiArea()->verticalScrollBar()->isVisible());

    auto* scroll = sub->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    auto* top = static_cast<QLineEdit*>(big->Control("MTOP")->Handle());
    auto* bottom = static_cast<QLineEdit*>(big->Control("MBOTTOM")->Handle());
    ASSERT_TRUE(top->hasFocus());
    EXPECT_TRUE(InView(scroll, top));
    EXPECT_FALSE(InView(scroll, bottom));
    // Tab moves the focus to the entry out of view: it comes into view; and
    // back again.
    QTest::keyClick(top, Qt::Key_Tab);
    Settle();
    ASSERT_TRUE(bottom->hasFocus());
    EXPECT_TRUE(InView(scroll, bottom));
    EXPECT_FALSE(InView(scroll, top));
    QTest::keyClick(bottom, Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    ASSERT_TRUE(top->hasFocus());
    EXPECT_TRUE(InView(scroll, top));
    // The focus put there by the program comes into view too.
    big->Control("MBOTTOM")->SetFocus();
    Settle();
    EXPECT_TRUE(InView(scroll, bottom));

    // A window that fits opens as large as its whole form, without scroll
    // bars.
    QMdiSubWindow* fits = Sub(small);
    auto* fitsScroll = fits->findChild<QScrollArea*>();
    ASSERT_NE(fitsScroll, nullptr);
    EXPECT_EQ(fits->size(), fits->sizeHint());
    EXPECT_FALSE(fitsScroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(fitsScroll->horizontalScrollBar()->isVisible());
    const QSize smallForm = small->DialogRect(0, 0, 200, 100).size();
    EXPECT_GE(fitsScroll->viewport()->width(), smallForm.width());
    EXPECT_GE(fitsScroll->viewport()->height(), smallForm.height());
}

// Sends a key to what has the focus, with Ctrl (and Shift) down for it:
// pressed and released each time, or, `held`, Ctrl down around all.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int times, bool held) {
    auto focus = [] { return QApplication::focusWidget(); };
    if (held) QTest::keyPress(focus(), Qt::Key_Control, Qt::ControlModifier);
    for (int i = 0; i < times; ++i) {
        if (!held) QTest::keyPress(focus(), Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(focus(), key, modifiers);
        Settle();
        if (!held) QTest::keyRelease(focus(), Qt::Key_Control, Qt::NoModifier);
        Settle();
    }
    if (held) QTest::keyRelease(focus(), Qt::Key_Control, Qt::NoModifier);
    Settle();
}

struct NextWindowCase {
    const char* name;
    int windows;  // opened A, B, ... in turn: the last is active
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool held;  // Ctrl held down over the presses
    const char* visits;  // the window active after each press
};

void PrintTo(const NextWindowCase& c, std::ostream* os) { *os << c.name; }

const NextWindowCase kNextWindowCases[] = {
    {"CtrlTab3", 3, Qt::Key_Tab, Qt::ControlModifier, false, "ABCAB"},
    {"CtrlTab4", 4, Qt::Key_Tab, Qt::ControlModifier, false, "ABCDA"},
    {"CtrlF6_3", 3, Qt::Key_F6, Qt::ControlModifier, false, "ABCA"},
    {"CtrlF6_4", 4, Qt::Key_F6, Qt::ControlModifier, false, "ABCDAB"},
    {"CtrlShiftTab3", 3, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, "BACB"},
    {"CtrlShiftTab4", 4, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, "CBADC"},
    {"CtrlShiftF6_4", 4, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, false, "CBADC"},
    {"CtrlHeldTabTwice3", 3, Qt::Key_Tab, Qt::ControlModifier, true, "AB"},
    {"CtrlHeldTabTwice4", 4, Qt::Key_Tab, Qt::ControlModifier, true, "AB"},
};

class NextWindowKeys : public ChildWindows, public ::testing::WithParamInterface<NextWindowCase> {};

TEST_P(NextWindowKeys, WalkEveryChildWindowInTheOrderOfTheWindowList) {
    const NextWindowCase& c = GetParam();
    QStringList titles;
    for (int n = 0; n < c.windows; ++n) {
        titles << QString(QChar('A' + n));
        Open(qPrintable(titles.back()));
    }
    ASSERT_EQ(Active(), titles.back());
    QString visited;
    if (c.held) {
        // Ctrl down, Tab tapped, Ctrl up: each tap has gone a window on.
        PressKey(c.key, c.modifiers, int(qstrlen(c.visits)), true);
        visited = Active();
        EXPECT_EQ(visited.toStdString(), std::string(1, c.visits[qstrlen(c.visits) - 1]));
    } else {
        for (size_t i = 0; i < qstrlen(c.visits); ++i) {
            PressKey(c.key, c.modifiers, 1, false);
            visited += Active();
        }
        EXPECT_EQ(visited.toStdString(), c.visits);
    }
    // The Window menu lists them in the same order, whichever is active.
    shell.Menu()->UpdateWindowList();
    QStringList listed;
    for (QAction* a : shell.Menu()->Action(40)->menu()->actions())
        if (a->objectName() == "TESTFORM") listed << a->text().section(' ', 1) + (a->isChecked() ? "*" : "");
    QStringList expected;
    for (const QString& t : titles) expected << t + (t == Active() ? "*" : "");
    EXPECT_EQ(listed.join(' ').toStdString(), expected.join(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, NextWindowKeys, ::testing::ValuesIn(kNextWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
