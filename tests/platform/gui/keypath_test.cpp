// The keyboard's path: key events typed ahead, all of them come from the
// platform before the program takes the first (it was busy), go in the
// order typed to the control that has the focus when the program takes
// each; a window the clerk opened takes the keys typed ahead of it, but a
// message box only the keys typed after the clerk saw it: the rest are
// refused with a beep and reach neither the box nor the window behind it.
// Letters of a dead key and a letter are composed in the queue. And the
// display's focus as the held keys judge it.
#include "testwindows.h"

#include "gui/boxshape.h"
#include "gui/boxsight.h"
#include "gui/displayfocus.h"
#include "gui/keypath.h"
#include "gui/seams.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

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
// "'" is the dead acute; each key with its key symbol, as the display
// reports it.
struct Stroke {
    int key;
    QString text;
    quint32 keysym;
};
std::vector<Stroke> Strokes(const std::string& typed) {
    std::vector<Stroke> s;
    for (char c : typed) {
        switch (c) {
        case '\n': s.push_back({Qt::Key_Return, QStringLiteral("\r"), 0xff0d}); break;
        case ' ': s.push_back({Qt::Key_Space, QStringLiteral(" "), 0x20}); break;
        case '\'': s.push_back({Qt::Key_Dead_Acute, QString(), 0xfe51}); break;
        default: s.push_back({Qt::Key_A + (c - 'a'), QString(QChar(c)), quint32(c)}); break;
        }
    }
    return s;
}

// The time as the platform stamps key events.
ulong Now() { return ulong(QWindowSystemInterfacePrivate::eventTime.elapsed()); }

// Typed at 15 ms a key from `from` on, each held a few milliseconds (a held
// key's repeat would come at its release's very time); the time of the last
// key event.
ulong TypeAt(QWindow* to, const std::string& typed, ulong from) {
    using Platform = QWindowSystemInterface;
    ulong time = from;
    for (const Stroke& s : Strokes(typed)) {
        Platform::handleExtendedKeyEvent(to, time, QEvent::KeyPress, s.key,
                                                                         Qt::NoModifier, 0, s.keysym, 0, s.text);
        Platform::handleExtendedKeyEvent(to, time + 5, QEvent::KeyRelease, s.key,
                                                                         Qt::NoModifier, 0, s.keysym, 0, s.text);
        time += 15;
    }
    return time - 10;
}

// Typed just now, before anything the keys open showed.
ulong TypeAhead(QWindow* to, const std::string& typed) {
    return TypeAt(to, typed, Now() - 15 * typed.size() - 20);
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

// Typing in bursts: the first typed ahead, from the form; each next one
// once a box (another than before) is up and the program has taken every
// key typed before, `pause` ms after the later of the box on the screen and
// the last key.
struct Burst {
    std::string typed;
    int pause;
    bool sameBox = false;  // to the box the burst before went to
};

struct Case {
    std::string name;
    std::vector<Burst> typed;  // at the form's window, the focus on the field or the button
    bool startAtButton;
    // What the button does; it notes what each box got.
    std::function<void(Form&, std::vector<std::string>&)> pushed;
    std::vector<std::string> got;  // by each box, in order
    std::string field;  // what the form's field holds at the end
    int beeps;  // keys refused
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kOk = std::to_string(QMessageBox::Ok), kYes = std::to_string(QMessageBox::Yes),
                  kNo = std::to_string(QMessageBox::No);

void OkThenField(Form& f, std::vector<std::string>& got) {
    got.push_back(std::to_string(Box(&f, {QMessageBox::Ok}, QMessageBox::Ok)));
    f.field->setFocus();
}
void OneQuestion(Form& f, std::vector<std::string>& got) {
    got.push_back(std::to_string(Box(&f, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No)));
    f.field->setFocus();
}
void TwoQuestions(Form& f, std::vector<std::string>& got) {
    for (int i = 0; i < 2; ++i)
        got.push_back(std::to_string(Box(&f, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No)));
}

const Case kCases[] = {
    {"Space on the button then Enter and the VIN at once: the box refuses them; Enter after a pause answers it",
     {{" \nvin", 0}, {"\nab", 600}}, true, OkThenField, {kOk}, "ab", 4},
    {"Enter on the button twice at once: the second never answers the box", {{"\n\n", 0}, {"\n", 600}}, true,
     [](Form& f, std::vector<std::string>& got) {
         got.push_back(std::to_string(Box(&f, {QMessageBox::Ok}, QMessageBox::Ok)));
     },
     {kOk}, "", 1},
    {"y and n typed on at once answer no question; each answered after a pause", {{" yn", 0}, {"y", 600}, {"n", 600}},
     true, TwoQuestions, {kYes, kNo}, "", 2},
    {"keys a short while apart are one run: refused until the typing pauses",
     {{" ", 0}, {"y", 200}, {"y", 200, true}, {"y", 390, true}, {"n", 400, true}}, true, OneQuestion, {kNo}, "", 3},
    {"a question's default by Enter after a pause, then on in the field", {{" \n", 0}, {"\nab", 600}}, true,
     OneQuestion, {kNo}, "ab", 1},
    {"dialogs the clerk opens take the keys typed ahead of them", {{"ab\ncd\nef\n", 0}}, false,
     [](Form& f, std::vector<std::string>& got) {
         got.push_back(AskInBox(&f));
         got.push_back(AskInBox(&f));
     },
     {"cd", "ef"}, "ab", 0},
    {"a dead key and a letter make one letter, in the order typed", {{"a'eb", 0}}, false, OkThenField, {}, "a\u00e9b",
     0},
    {"a dead key and its letter typed ahead of a box: refused, none reaches the field", {{" a'eb", 0}, {"\n", 600}},
     true, [](Form& f, std::vector<std::string>& got) { got.push_back(std::to_string(Box(&f, {QMessageBox::Ok}, QMessageBox::Ok))); },
     {kOk}, "", 4},
};

class KeyPath : public guitest::WithApp, public ::testing::TestWithParam<Case> {};

// The message box up now, shown on the screen, with no key waiting.
QMessageBox* BoxUp() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && gui::BoxShownAt(box) && gui::KeysWaiting() == 0 ? box : nullptr;
}

TEST_P(KeyPath, EachKeyGoesInOrderToTheFocusWhenTheProgramTakesIt) {
    const Case& c = GetParam();
    Form form;
    std::vector<std::string> got;
    form.pushed = [&] { c.pushed(form, got); };
    // Enter in the field pushes the button too.
    QObject::connect(form.field, &QLineEdit::returnPressed, form.button, &QPushButton::click);
    int beeps = 0;
    gui::seams::SetBeepHandler([&] { ++beeps; });
    ASSERT_TRUE(guitest::Activate(&form));
    (c.startAtButton ? static_cast<QWidget*>(form.button) : form.field)->setFocus();
    // Each next burst is typed from a timer: the test's own code waits
    // under the box's loop while the box is up.
    ulong last = TypeAhead(form.windowHandle(), c.typed.front().typed);
    size_t next = 1;
    QPointer<QMessageBox> before;
    QElapsedTimer since;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (next >= c.typed.size()) return;
        if (!since.isValid()) since.start();
        if (since.elapsed() < 20) return;  // the keys typed before are taken
        QMessageBox* up = BoxUp();
        if (!up || (!c.typed[next].sameBox && up == before)) return;
        before = up;
        const ulong shown = *gui::BoxShownAt(up);
        const ulong from = (long(last - shown) > 0 ? last : shown) + ulong(c.typed[next].pause);
        last = TypeAt(form.windowHandle(), c.typed[next].typed, from);
        ++next;
        since.start();
    });
    typist.start(5);
    EXPECT_TRUE(RunUntil([&] { return next >= c.typed.size() && got.size() >= c.got.size() && gui::KeysWaiting() == 0; }));
    QTest::qWait(20);
    EXPECT_EQ(next, c.typed.size()) << "no box came for a burst";
    gui::seams::SetBeepHandler({});
    EXPECT_EQ(got, c.got);
    EXPECT_EQ(form.field->text(), QString::fromStdString(c.field));
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a box is left up";
}

INSTANTIATE_TEST_SUITE_P(TypedAhead, KeyPath, ::testing::ValuesIn(kCases), [](const auto& info) { return TestName(info.param.name); });

// When a box takes a key: the display's times of the box on the screen, of
// the key typed before (-1: none) and of the keys, in order.
struct SightCase {
    std::string name;
    uint32_t shown;
    int64_t before;
    std::vector<uint32_t> keys;
    std::vector<bool> takes;
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

constexpr uint32_t kShown = 10000;
const SightCase kSightCases[] = {
    {"typed before the box showed", kShown, kShown - 300, {kShown - 15}, {false}},
    {"a run from before, 250 ms apart", kShown, kShown - 100, {kShown + 150, kShown + 400, kShown + 650}, {false, false, false}},
    {"600 ms after it showed, nothing between", kShown, kShown - 2000, {kShown + 600}, {true}},
    {"the pause from the box, just short and just enough", kShown, -1, {kShown + 399, kShown + 799}, {false, true}},
    {"the pause from the last key typed on", kShown, kShown + 100, {kShown + 450, kShown + 900}, {false, true}},
    {"once it takes a key it takes every key after", kShown, -1, {kShown + 500, kShown + 510, kShown + 520}, {true, true, true}},
    {"the display's time wraps", 0xFFFFFF00u, 0xFFFFFE00u, {0xFFFFFF00u + 100, 0xFFFFFF00u + 700}, {false, true}},
};

class BoxTakes : public ::testing::TestWithParam<SightCase> {};

TEST_P(BoxTakes, OnlyKeysTypedAfterTheClerkSawIt) {
    const SightCase& c = GetParam();
    gui::BoxSight sight;
    EXPECT_FALSE(sight.TakesPress(c.keys.front(), std::nullopt)) << "not yet on the screen";
    sight.Shown(c.shown);
    std::optional<uint32_t> before;
    if (c.before >= 0) before = uint32_t(c.before);
    std::vector<bool> takes;
    for (uint32_t key : c.keys) {
        takes.push_back(sight.TakesPress(key, before));
        before = key;
    }
    EXPECT_EQ(takes, c.takes);
}

INSTANTIATE_TEST_SUITE_P(Sight, BoxTakes, ::testing::ValuesIn(kSightCases), [](const auto& info) { return TestName(info.param.name); });

// A key typed to a box that is gone by the time the program takes it goes
// to the control that has the focus then.
TEST(KeyPathWindows, AKeyForAWindowGoneGoesToTheFocus) {
    guitest::WithApp app;
    Form form;
    ASSERT_TRUE(guitest::Activate(&form));
    form.field->setFocus();
    auto* gone = new QWidget;
    gone->show();
    TypeAt(gone->windowHandle(), "x", Now());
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
