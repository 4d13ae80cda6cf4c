/*
 * Builds the surroundings of a widget test: a small host window, key text turned into Qt key
 * events, and timers that act inside dialogs and menus while these are open. SetUp installs the
 * beep counter, then makes and activates the host; the destructor takes the counter off again.
 * Type settles the event queue after each key, so that what one key posts is done before the next
 * arrives. WhenModal and WhenMenu only arm a timer, so a test calls them before the action that
 * opens the dialog or menu.
 */
#include "fixture.h"

#include "gui/beep.h"
#include "gui/resource.h"

#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <map>

namespace controlstest {
namespace {

const gui::Registration hostTemplate(gui::DialogTemplate{
    "ControlsHost", "Edit controls", 200, 140, gui::WindowStyle::Caption, "MS Shell Dlg", 8, {}});

}  // namespace

Host::Host() : DIALOGWINDOW(nullptr, false) {
    SetName("ControlsHost");
    Create("ControlsHost");
    Form()->setFixedSize(300, 200);
    Handle()->setFixedSize(300, 200);
}

std::shared_ptr<rdd::FIELDSPEC> Spec(char type, int length, int decimals, std::string picture) {
    auto s = std::make_shared<rdd::FIELDSPEC>(rdd::HYPERLABEL("TESTFIELD"), type, length, decimals);
    s->Picture(std::move(picture));
    return s;
}

void Settle() {
    // More than one pass, because a handler run in one pass may post work that the caller needs
    // done before it looks at the result.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void Type(QWidget* w, const std::string& keys) {
    static const std::map<std::string, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
        {"BS", {Qt::Key_Backspace, Qt::NoModifier}}, {"DEL", {Qt::Key_Delete, Qt::NoModifier}},
        {"HOME", {Qt::Key_Home, Qt::NoModifier}},    {"END", {Qt::Key_End, Qt::NoModifier}},
        {"LEFT", {Qt::Key_Left, Qt::NoModifier}},    {"RIGHT", {Qt::Key_Right, Qt::NoModifier}},
        {"ENTER", {Qt::Key_Return, Qt::NoModifier}}, {"^ENTER", {Qt::Key_Return, Qt::ControlModifier}},
        {"ESC", {Qt::Key_Escape, Qt::NoModifier}},   {"TAB", {Qt::Key_Tab, Qt::NoModifier}},
        {"INS", {Qt::Key_Insert, Qt::NoModifier}},   {"KP+", {Qt::Key_Plus, Qt::KeypadModifier}},
        {"KP-", {Qt::Key_Minus, Qt::KeypadModifier}},
    };
    for (size_t i = 0; i < keys.size();) {
        if (keys[i] == '{') {
            // The brace must be closed and the name known: named.at throws for a name outside the
            // table. A plain '{' cannot be typed.
            const size_t end = keys.find('}', i);
            const std::string name = keys.substr(i + 1, end - i - 1);
            i = end + 1;
            // "{^C}" leaves "^C": 'C' - 'A' is 2, and Qt::Key_A + 2 is Key_C. "^ENTER" is longer
            // and goes to the table.
            if (name.size() == 2 && name[0] == '^') {
                QTest::keyClick(w, static_cast<Qt::Key>(Qt::Key_A + (name[1] - 'A')), Qt::ControlModifier);
            } else {
                const auto& [key, mods] = named.at(name);
                const char text = key == Qt::Key_Plus ? '+' : key == Qt::Key_Minus ? '-' : 0;
                if (text) QTest::keyClick(w, text, mods);
                else QTest::keyClick(w, key, mods);
            }
        } else {
            QTest::keyClick(w, keys[i++]);
        }
        Settle();
    }
}

WidgetTest::WidgetTest() { gui::testing::EnsureApplication(); }

// The handler captured this fixture and must not be called once it is gone.
WidgetTest::~WidgetTest() { gui::seams::SetBeepHandler({}); }

void WidgetTest::TearDown() { EXPECT_TRUE(boxes.Shown().empty()); }

void WidgetTest::SetUp() {
    rt::settings().decimalSep = '.';
    rt::settings().thousandsSep = ',';
    gui::seams::SetBeepHandler([this] { ++beeps; });
    host = std::make_unique<Host>();
    host->Handle()->move(100, 100);
    host->Show();
    host->Handle()->activateWindow();
    // The focus checks need an active window; a failure here keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host->Handle()));
}

namespace {
// Looks for the modal dialog every few milliseconds, for two seconds at most.
void AwaitModal(std::function<void(QWidget*)> inside, int tries) {
    QTimer::singleShot(tries == 0 ? 0 : 10, [inside, tries] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (tries < 200) AwaitModal(inside, tries + 1);
            return;
        }
        inside(dialog);
        // The callback may have closed the dialog already, so the active one is asked for again
        // and compared before it is rejected.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d == dialog) d->reject();
    });
}
}  // namespace

void WidgetTest::WhenModal(std::function<void(QWidget*)> inside) { AwaitModal(std::move(inside), 0); }

void WidgetTest::WhenMenu(std::function<void(QMenu*)> inside, int tries) {
    QTimer::singleShot(tries == 0 ? 0 : 10, [this, inside, tries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries < 200) WhenMenu(inside, tries + 1);
            return;
        }
        inside(menu);
        if (menu->isVisible()) menu->close();
    });
}

}  // namespace controlstest
