#include "gui/accelerator.h"

#include "gui/keys.h"
#include "gui/menu.h"
#include "gui/messages.h"
#include "gui/resource.h"
#include "gui/window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace gui {

ACCELERATOR::ACCELERATOR(std::string_view resourceName) {
    if (const AcceleratorResource* r = Resources::Instance().Accelerator(resourceName)) entries_ = r->entries;
    else qWarning("no accelerator resource %.*s", static_cast<int>(resourceName.size()), resourceName.data());
}

int ACCELERATOR::Command(int virtualKey, unsigned flags) const {
    for (const AcceleratorEntry& e : entries_)
        if (e.virtualKey == virtualKey && e.flags == flags) return e.command;
    return 0;
}

namespace {

struct Hit {
    WINDOW* window = nullptr;
    int command = 0;
};

// The first table along the focus window's chain that knows the key.
Hit FindAccelerator(QObject* receiver, const QKeyEvent* key) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) return {};
    const int vk = VirtualKey(key->key());
    if (vk == 0) return {};
    const unsigned flags = AccelFlags(key->modifiers());
    for (WINDOW* w = WINDOW::FromWidget(widget); w;) {
        if (ACCELERATOR* table = w->Accelerator())
            if (int cmd = table->Command(vk, flags)) return {w, cmd};
        QWidget* frame = w->Handle();
        if (!frame || frame->isWindow()) break;
        w = WINDOW::FromWidget(frame->parentWidget());  // a child window's shell
    }
    return {};
}

// Enter in an entry control of a window with the option moves the focus on.
bool EnterMovesOn(QObject* receiver, const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !(qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                     qobject_cast<QCheckBox*>(widget)))
        return false;
    if (MessageTranslator::Of(widget)) return false;  // the control answers Enter itself
    WINDOW* w = WINDOW::FromWidget(widget);
    if (!w || !w->EnterMovesToNextField() || !w->IsControlWidget(widget)) return false;
    QWidget* next = widget->nextInFocusChain();
    while (next && next != widget && !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() &&
                                       next->isVisibleTo(widget->window()) && w->IsControlWidget(next)))
        next = next->nextInFocusChain();
    if (next && next != widget) next->setFocus(Qt::TabFocusReason);
    return true;
}

// Enter on a push button of a window (it has the focus: keys go to the
// focused widget) presses it, as the space bar does (in a dialog too, whichever button is the default).
bool EnterPressesButton(QObject* receiver, const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || !button->isEnabled() || !WINDOW::FromWidget(button)) return false;
    if (!key->isAutoRepeat()) button->click();
    return true;
}

class KeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        Hit hit = FindAccelerator(receiver, key);
        if (!hit.window)
            return e->type() == QEvent::KeyPress &&
                   (EnterMovesOn(receiver, key) || EnterPressesButton(receiver, key));
        if (e->type() == QEvent::ShortcutOverride) {
            // Keep the key from the menu bar's mnemonics and other shortcuts.
            e->accept();
            return true;
        }
        MENU* menu = hit.window->Menu();
        if (menu && menu->HasItem(hit.command) && !menu->IsItemEnabled(hit.command)) return true;
        QPointer<WINDOW> target = hit.window;
        RunGuarded([&] { target->DISPATCH(Event::Command(hit.command, 1)); });
        return true;
    }
};

}  // namespace

void InstallKeyFilter() {
    static QPointer<KeyFilter> filter;
    if (filter || !qApp) return;
    filter = new KeyFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace gui
