// A window that goes while one of its controls is in use: the focused edit
// ends its edit and a button held down is released as the widgets go, after
// the window has freed their controls; no handler of a control runs then.
#include "testwindows.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace {

using guitest::Settle;
using guitest::TestForm;

// A control that listens as controls commonly do: a lambda on a signal of
// its widget, with the widget as context. It counts what it hears once it
// has gone (the count itself lives outside the control).
class Probe : public gui::CONTROL {
public:
    using Listen = std::function<void(QWidget*, std::function<void()>)>;
    Probe(gui::WINDOW* owner, QWidget* widget, const Listen& listen)
        : CONTROL(owner, 900, gui::POINT{5, 5}, gui::DIMENSION{80, 22}, widget) {
        listen(widget, [this] { Heard(this); });
        widget->show();
    }
    ~Probe() override { gone.insert(this); }

    static void Heard(const Probe* p) { if (gone.count(p)) ++heardAfterGone; }
    static inline std::set<const Probe*> gone;
    static inline int heardAfterGone = 0;
};

struct ProbeCase {
    const char* what;
    const char* name;
    std::function<QWidget*(QWidget* form)> make;
    Probe::Listen listen;
    std::function<void(QWidget*)> use;  // with the focus on the widget
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.what; }

const ProbeCase kProbeCases[] = {
    {"an edited edit", "EditedEdit",
     [](QWidget* form) { return new QLineEdit(form); },
     [](QWidget* w, std::function<void()> heard) {
         QObject::connect(static_cast<QLineEdit*>(w), &QLineEdit::editingFinished, w, heard);
     },
     [](QWidget* w) { QTest::keyClicks(w, "abc"); }},
    {"a button held down", "ButtonHeldDown",
     [](QWidget* form) { return new QPushButton("Go", form); },
     [](QWidget* w, std::function<void()> heard) {
         QObject::connect(static_cast<QPushButton*>(w), &QPushButton::released, w, heard);
     },
     [](QWidget* w) { QTest::mousePress(w, Qt::LeftButton); }},
};

class ControlTeardown : public guitest::WithApp, public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override {
        Probe::gone.clear();
        Probe::heardAfterGone = 0;
    }
    // A shown window whose focus is on `widget`, or null when it could not be.
    static bool Focus(gui::WINDOW& w, QWidget* widget) {
        if (!guitest::Activate(w.Handle())) return false;
        widget->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([&] { return widget->hasFocus(); }, 1000);
    }
};

TEST_P(ControlTeardown, NoHandlerRunsWhenTheWindowGoesWhileTheControlIsInUse) {
    const ProbeCase& c = GetParam();
    QPointer<TestForm> w = new TestForm(nullptr);
    QWidget* widget = c.make(w->Form());
    new Probe(w, widget, c.listen);
    w->Show();
    ASSERT_TRUE(Focus(*w, widget)) << c.what;
    c.use(widget);
    delete w.data();
    Settle();
    EXPECT_EQ(Probe::gone.size(), 1u) << c.what;
    EXPECT_EQ(Probe::heardAfterGone, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Uses, ControlTeardown, ::testing::ValuesIn(kProbeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LibraryControlTeardown : public guitest::WithApp, public ::testing::Test {};

// The library's own edit: edited, focused, and its window freed (as a shell
// frees its child windows) or closed.
TEST_F(LibraryControlTeardown, AWindowGoesWhileAnEditedEditHasTheFocus) {
    for (bool close : {false, true}) {
        QPointer<TestForm> w = new TestForm(nullptr);
        w->Show();
        ASSERT_TRUE(guitest::Activate(w->Handle()));
        auto* name = static_cast<QLineEdit*>(w->Control("MNAME")->Handle());
        name->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 1000));
        QTest::keyClicks(name, "smith");
        if (close) w->EndWindow();
        else delete w.data();
        Settle();
        EXPECT_FALSE(w) << (close ? "closed" : "freed");
    }
}

// A button whose method closes its window, clicked and pressed by Enter,
// with an edit of the window edited first.
TEST_F(LibraryControlTeardown, AButtonsMethodClosesItsWindow) {
    class Closing : public TestForm {
    public:
        Closing() : TestForm(nullptr) { RegisterMethod("PBOK", [this] { EndWindow(); }); }
    };
    for (bool byKey : {false, true}) {
        QPointer<Closing> w = new Closing;
        w->Show();
        ASSERT_TRUE(guitest::Activate(w->Handle()));
        auto* name = static_cast<QLineEdit*>(w->Control("MNAME")->Handle());
        name->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(name, "smith");
        QWidget* ok = w->Control("PBOK")->Handle();
        if (byKey) {
            ok->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ok, Qt::Key_Return);
        } else {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        Settle();
        EXPECT_FALSE(w) << (byKey ? "Enter" : "click");
    }
}

}  // namespace
