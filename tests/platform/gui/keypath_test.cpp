// The keyboard's path: key events typed ahead, all of them come from the
// platform before the program takes the first (it was busy), go in the
// order typed to the control that has the focus when the program takes
// each: a box a key opens takes the keys typed after that key, its entry
// the letters, and the field the code after the box puts the focus in
// takes the rest. And the display's focus as the held keys judge it.
#include "testwindows.h"

#include "gui/boxshape.h"
#include "gui/displayfocus.h"
#include "gui/keypath.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A case's name as a test's: its words joined by '_'.
std::string TestName(const std::string& words) {
    std::string name;
    for (const char* p = words.c_str(); *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else if (*p == ' ' && p[1]) name += '_';
    }
    return name;
}

// A form: a field, and a button that runs `pushed` when pushed.
class Form : public QWidget {
public:
    Form() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(button);
        button->setAutoDefault(true);  // Enter pushes it when it has the focus
        QObject::connect(button, &QPushButton::clicked, this, [this] { pushed(); });
    }
    QLineEdit* field = new QLineEdit(this);
    QPushButton* button = new QPushButton(QStringLiteral("Accept"), this);
    std::function<void()> pushed = [] {};
};

// A box with an entry, which Enter accepts; it keeps what was typed.
std::string AskInBox(QWidget* parent) {
    QDialog box(parent);
    auto* entry = new QLineEdit(&box);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(entry);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    entry->setFocus();
    box.exec();
    return entry->text().toStdString();
}

// The library's own box: its answer.
int Box(QWidget* parent, std::vector<QMessageBox::StandardButton> buttons, QMessageBox::StandardButton enter) {
    std::unique_ptr<QMessageBox> box(gui::NewMessageBox(parent, {"Quennet", "Sure?", QMessageBox::Question, buttons, enter}));
    return box->exec();
}

// Key strokes as the platform reports them: each a press and a release,
// queued one after the other for the window that had the focus, before the
// program handles any (as a busy program finds them).
struct Stroke {
    int key;
    QString text;
};
std::vector<Stroke> Strokes(const std::string& typed) {
    std::vector<Stroke> s;
    for (char c : typed) {
        switch (c) {
        case '\n': s.push_back({Qt::Key_Return, QStringLiteral("\r")}); break;
        case ' ': s.push_back({Qt::Key_Space, QStringLiteral(" ")}); break;
        default: s.push_back({Qt::Key_A + (c - 'a'), QString(QChar(c))}); break;
        }
    }
    return s;
}

// Typed at 15 ms a key, each held a few milliseconds (a held key's repeat
// would come at its release's very time).
void TypeAhead(QWindow* to, const std::string& typed) {
    static ulong time = 1000;
    using Platform = QWindowSystemInterface;
    for (const Stroke& s : Strokes(typed)) {
        Platform::handleKeyEvent<Platform::AsynchronousDelivery>(to, time += 15, QEvent::KeyPress, s.key,
                                                                 Qt::NoModifier, s.text);
        Platform::handleKeyEvent<Platform::AsynchronousDelivery>(to, time + 5, QEvent::KeyRelease, s.key,
                                                                 Qt::NoModifier, s.text);
    }
}

// Runs the program until `done`, or a second went by; then closes every
// box left up (a key it waited for went elsewhere).
bool RunUntil(const std::function<bool()>& done) {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible()) box->reject();
    });
    closer.start(1000);
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 1000) QTest::qWait(5);
    return done();
}

struct Case {
    std::string name;
    std::string typed;  // at the form's window, the focus on `start`
    bool startAtButton;
    // What the button does; it notes what each box got.
    std::function<void(Form&, std::vector<std::string>&)> pushed;
    std::vector<std::string> got;  // by each box, in order
    std::string field;  // what the form's field holds at the end
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Space on the button: its error box takes the Enter, the field it sends the focus to the rest", " \nvin",
     true,
     [](Form& f, std::vector<std::string>& got) {
         got.push_back(std::to_string(Box(&f, {QMessageBox::Ok}, QMessageBox::Ok)));
         f.field->setFocus();
     },
     {std::to_string(QMessageBox::Ok)}, "vin"},
    {"Enter on the button, twice: one box each", "\n\n\n\n", true,
     [](Form& f, std::vector<std::string>& got) {
         got.push_back(std::to_string(Box(&f, {QMessageBox::Ok}, QMessageBox::Ok)));
     },
     {std::to_string(QMessageBox::Ok), std::to_string(QMessageBox::Ok)}, ""},
    {"a question and the next one: \"y\" answers the first, \"n\" the second", " yn", true,
     [](Form& f, std::vector<std::string>& got) {
         for (int i = 0; i < 2; ++i)
             got.push_back(std::to_string(
                 Box(&f, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No)));
     },
     {std::to_string(QMessageBox::Yes), std::to_string(QMessageBox::No)}, ""},
    {"a question's default answer by Enter, then on in the field", " \nab", true,
     [](Form& f, std::vector<std::string>& got) {
         got.push_back(std::to_string(Box(&f, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No)));
         f.field->setFocus();
     },
     {std::to_string(QMessageBox::No)}, "ab"},
    {"two boxes with an entry, one after the other: each takes its own letters", "ab\ncd\nef\n", false,
     [](Form& f, std::vector<std::string>& got) {
         got.push_back(AskInBox(&f));
         got.push_back(AskInBox(&f));
     },
     {"cd", "ef"}, "ab"},
};

class KeyPath : public guitest::WithApp, public ::testing::TestWithParam<Case> {};

TEST_P(KeyPath, EachKeyGoesInOrderToTheFocusWhenTheProgramTakesIt) {
    const Case& c = GetParam();
    Form form;
    std::vector<std::string> got;
    form.pushed = [&] { c.pushed(form, got); };
    // Enter in the field pushes the button too.
    QObject::connect(form.field, &QLineEdit::returnPressed, form.button, &QPushButton::click);
    ASSERT_TRUE(guitest::Activate(&form));
    (c.startAtButton ? static_cast<QWidget*>(form.button) : form.field)->setFocus();
    TypeAhead(form.windowHandle(), c.typed);
    EXPECT_TRUE(RunUntil([&] { return got.size() >= c.got.size() && gui::KeysWaiting() == 0; }));
    EXPECT_EQ(got, c.got);
    EXPECT_EQ(form.field->text().toStdString(), c.field);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a box is left up";
}

INSTANTIATE_TEST_SUITE_P(TypedAhead, KeyPath, ::testing::ValuesIn(kCases), [](const auto& info) { return TestName(info.param.name); });

// A key typed to a box that is gone by the time the program takes it goes
// to the control that has the focus then.
TEST(KeyPathWindows, AKeyForAWindowGoneGoesToTheFocus) {
    guitest::WithApp app;
    Form form;
    ASSERT_TRUE(guitest::Activate(&form));
    form.field->setFocus();
    auto* gone = new QWidget;
    gone->show();
    TypeAhead(gone->windowHandle(), "x");
    delete gone;
    form.activateWindow();  // as the window manager does once the box is gone
    EXPECT_TRUE(RunUntil([&] { return !form.field->text().isEmpty(); }));
    EXPECT_EQ(form.field->text().toStdString(), "x");
    EXPECT_EQ(gui::KeysWaiting(), 0);
}

// The display's focus events, in order, and which way the focus came.
struct FocusCase {
    std::string name;
    std::vector<std::pair<char, uint32_t>> events;  // 'o' out of, 'i' into the window
    bool fromElsewhere;  // at the last
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

const FocusCase kFocusCases[] = {
    {"the first focus", {{'i', 1}}, true},
    {"from one window of the program straight to another", {{'i', 1}, {'o', 1}, {'i', 2}}, false},
    {"away and back to the same window, heard late", {{'i', 1}, {'o', 1}, {'i', 1}}, true},
    {"through two windows and back", {{'i', 1}, {'o', 1}, {'i', 2}, {'o', 2}, {'i', 1}}, false},
    {"lost by a window that had it not", {{'i', 1}, {'o', 2}, {'i', 2}}, true},
};

class FocusComing : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusComing, TellsAnotherProgramFromAnotherWindow) {
    gui::DisplayFocus focus;
    bool elsewhere = false;
    for (auto [what, window] : GetParam().events) {
        if (what == 'o') focus.Out(window);
        else elsewhere = focus.In(window);
    }
    EXPECT_EQ(elsewhere, GetParam().fromElsewhere);
    EXPECT_EQ(focus.Focus(), GetParam().events.back().second);
}

INSTANTIATE_TEST_SUITE_P(Display, FocusComing, ::testing::ValuesIn(kFocusCases), [](const auto& info) { return TestName(info.param.name); });

}  // namespace
