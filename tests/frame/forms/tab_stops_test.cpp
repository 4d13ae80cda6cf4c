// Tab and Shift+Tab walk a window's fields and buttons only: no stroke may
// give the focus to the window itself (its frame, form or client), not even
// for a moment on the way to the next control. One table of windows of each
// shape: a child add window, child browse windows, a top-level data dialog.
#include "frame_fixture.h"

#include "frame/session.h"
#include "gui/control.h"
#include "gui/window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

namespace frametest {
namespace {

struct Win {
    const char* className;
    int menuItem;
};
void PrintTo(const Win& w, std::ostream* os) { *os << w.className; }

const Win kWindows[] = {
    {"ADDETCH", 24857},  // an add window, a child of the shell
    {"EDITETCH", 24872},  // an edit window, a child of the shell
    {"EDITTIRE", 24877},  // a browse window: its grid has the focus and keeps it
    {"DEALERSELECTION", 24883},  // a data dialog, a window of its own
};

// The shell with a dealer and a few contracts of each kind.
class ChildWindows : public FrameTest {
protected:
    ChildWindows() {
        frame::CURRENT_DLR_ID = 12;
        frame::CURRENT_ETCH_ID = "AB12";
        AddDealer(12, "BAYSIDE AUTO", "AB12");
        AddContracts("ETCH", 2, 12);
        AddContracts("TIRE", 2, 12);
    }
    ~ChildWindows() override {
        frame::CURRENT_DLR_ID = 0;
        frame::CURRENT_ETCH_ID.clear();
    }
    // Opens the window from the menu, made the active one.
    gui::WINDOW* Open(const Win& w) {
        Shell()->MenuCommand(w.menuItem);
        Settle();
        gui::WINDOW* found = nullptr;
        for (gui::WINDOW* c : Shell()->ChildWindows())
            if (c->Name() == w.className) found = c;
        if (!found) return nullptr;
        QWidget* top = found->Handle()->window();
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top);
        Settle();
        return found;
    }
};

class TabStops : public ChildWindows, public ::testing::WithParamInterface<Win> {
protected:
    void SetUp() override {
        window_ = Open(GetParam());
        ASSERT_NE(window_.data(), nullptr) << GetParam().className;
    }
    // The control whose widget is `w` or holds it (a combo box's line, a
    // grid's cell editor); null for the window's own widgets.
    gui::CONTROL* ControlOf(QWidget* w) const {
        for (; w && w != window_->Handle(); w = w->parentWidget())
            for (const auto& c : window_->Controls())
                if (c->Handle() == w) return c.get();
        return nullptr;
    }
    // Presses `key` `times` times where the focus is. Names every widget
    // that got the focus meanwhile and is no control of the window, and
    // every stroke after which the focus is on none.
    std::vector<std::string> Walk(Qt::Key key, Qt::KeyboardModifiers mods, int times) {
        std::vector<std::string> strays;
        const auto name = [](const QWidget* w) {
            return w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")" : std::string("nothing");
        };
        auto watch = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
            if (now && !ControlOf(now)) strays.push_back("passed " + name(now));
        });
        for (int i = 0; i < times && window_; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f) break;
            QTest::keyClick(f, key, mods);
            Settle();
            if (!ControlOf(QApplication::focusWidget())) strays.push_back("stayed on " + name(QApplication::focusWidget()));
        }
        QObject::disconnect(watch);
        return strays;
    }
    QPointer<gui::WINDOW> window_;
};

TEST_P(TabStops, TabAndShiftTabStopOnControlsOnly) {
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(ControlOf(first), nullptr) << first->objectName().toStdString();
    // Twice round the window each way, so that both ends of the chain are crossed.
    const int times = 2 * int(window_->Controls().size()) + 2;
    EXPECT_EQ(Walk(Qt::Key_Tab, Qt::NoModifier, times), std::vector<std::string>{});
    EXPECT_EQ(Walk(Qt::Key_Backtab, Qt::ShiftModifier, times), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Windows, TabStops, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.className); });

// A click on a child window's frame still makes it the active one, and the
// focus goes back to the field it was in.
TEST_F(ChildWindows, AClickOnTheFrameActivatesTheWindowAtItsField) {
    gui::WINDOW* add = Open(kWindows[0]);
    ASSERT_NE(add, nullptr);
    gui::CONTROL* field = add->Control("MVIN");
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    gui::WINDOW* edit = Open(kWindows[1]);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(Shell()->MdiArea()->activeSubWindow(), add->Handle());
    auto* frame = static_cast<QMdiSubWindow*>(add->Handle());
    frame->raise();  // its title bar uncovered
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 4));
    Settle();
    EXPECT_EQ(Shell()->MdiArea()->activeSubWindow(), frame);
    EXPECT_EQ(QApplication::focusWidget(), field->Handle());
}

}  // namespace
}  // namespace frametest
