#include "gui/keygate.h"

#include "gui/accelerator.h"
#include "gui/heldkeys.h"
#include "gui/keystate.h"
#include "gui/keypath.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <map>
#include <vector>

namespace gui {
namespace {

// The physical key where the platform names it (a shifted digit gives
// another Qt key on its release than on its press), else the Qt key.
long KeyOf(const QKeyEvent* k) { return k->nativeScanCode() ? -long(k->nativeScanCode()) : long(k->key()); }

bool IsParentOf(const QObject* parent, const QObject* child) { return child && child->parent() == parent; }

// Keys that move the focus or the cursor.
bool IsMovingKey(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// Held, they walk on; with Alt held they act once.
bool MovesFocus(const QKeyEvent* k) {
    return IsMovingKey(k) && !(k->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

// What the display noted of this key event (Unknown where it notes none).
HeldKeys::Press DisplayPress(const QKeyEvent* k) {
    const HeldKeys* held = DisplayHeldKeys();
    if (!held || k->nativeScanCode() == 0) return HeldKeys::Press::Unknown;
    return held->PressAt(k->nativeScanCode(), quint32(k->timestamp()));
}

bool IsKeyEvent(const QEvent* e) {
    return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride;
}

// One key stroke: the key's last press that was not a repeat. The same
// event goes on to the parents of a control that ignores it; another event
// may come at the same address later.
struct Stroke {
    const QEvent* press = nullptr;  // that press, while it is delivered ...
    QPointer<QObject> pressAt;  // ... where the gate last let it through (it may be gone since)
    std::vector<QPointer<QObject>> seenBy;
    const QEvent* release = nullptr;  // its release, while it is delivered ...
    QPointer<QObject> releaseAt;
    bool released = false;
    bool seen = false;  // by any control
    bool Saw(const QObject* o) const {
        for (const QPointer<QObject>& s : seenBy)
            if (s == o) return true;
        return false;
    }
};

struct Key {
    Stroke stroke;
    ulong lastRelease = 0;  // the time stamp of its last release (0: none)
};

class KeyGate : public QObject {
public:
    explicit KeyGate(QObject* parent) : QObject(parent), inner_(this) {}
    QObject* Inner() { return &inner_; }

    // Before the accelerator tables: repeats and releases.
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (!receiver->isWidgetType() || !IsKeyEvent(e)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        Key& key = keys_[KeyOf(k)];
        if (e->type() == QEvent::KeyRelease) return DropRelease(key, receiver, k);
        if (const HeldKeys::Press press = PressOf(key, k); press != HeldKeys::Press::Stroke)
            return DropRepeat(key.stroke, receiver, k, press == HeldKeys::Press::HeldBefore);
        Stroke& s = key.stroke;
        // A new stroke; its press comes after this, unless a shortcut takes it.
        if (e->type() == QEvent::ShortcutOverride || s.press != e || !IsParentOf(receiver, s.pressAt)) {
            s = Stroke{};
            if (e->type() == QEvent::KeyPress) s.press = e;
        }
        s.pressAt = receiver;  // else the press goes on to a parent
        return false;
    }

private:
    // After the accelerator tables: who saw a stroke's press.
    class Witness : public QObject {
    public:
        explicit Witness(KeyGate* gate) : gate_(gate) {}
        bool eventFilter(QObject* receiver, QEvent* e) override {
            if (e->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
            Stroke& s = gate_->keys_[KeyOf(static_cast<QKeyEvent*>(e))].stroke;
            if (s.press == e) {
                s.seenBy.emplace_back(receiver);
                s.seen = true;
            }
            return false;
        }

    private:
        KeyGate* gate_;
    };

    // A stroke's first press, a repeat, or a key's press held since before
    // the focus came.
    static HeldKeys::Press PressOf(const Key& key, const QKeyEvent* k) {
        using Press = HeldKeys::Press;
        if (DisplayHeldKeys()) {
            const Press press = DisplayPress(k);
            if (press == Press::HeldBefore) return press;
            return press == Press::Repeat || k->isAutoRepeat() ? Press::Repeat : Press::Stroke;
        }
        const bool pair = k->timestamp() != 0 && k->timestamp() == key.lastRelease;
        return k->isAutoRepeat() || pair ? Press::Repeat : Press::Stroke;
    }

    // A repeated press (or its shortcut override) goes on, flagged as a
    // repeat: a key that moves the focus wherever the focus now is, when a
    // control saw the stroke's press or the key was held since before the
    // focus came; another key where the stroke's press was seen. A moving
    // key with Alt held, or a key held since before the focus came, goes
    // nowhere else.
    static bool DropRepeat(const Stroke& stroke, QObject* receiver, QKeyEvent* k, bool heldBefore) {
        const bool walks = MovesFocus(k) && (stroke.seen || heldBefore);
        const bool heard = !heldBefore && !IsMovingKey(k) && stroke.Saw(receiver);
        if (!walks && !heard) {
            if (k->type() == QEvent::ShortcutOverride) k->accept();  // no shortcut acts on it either
            return true;
        }
        if (k->isAutoRepeat()) return false;
        QKeyEvent flagged(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                          k->nativeModifiers(), k->text(), true, k->count(), k->device());
        flagged.setTimestamp(k->timestamp());
        flagged.setAccepted(k->isAccepted());
        QCoreApplication::sendEvent(receiver, &flagged);
        k->setAccepted(true);  // the flagged copy went on to the parents already
        return true;
    }

    static bool DropRelease(Key& key, QObject* receiver, const QKeyEvent* k) {
        Stroke& s = key.stroke;
        if (s.release == k && IsParentOf(receiver, s.releaseAt)) {  // the release goes on to a parent
            s.releaseAt = receiver;
            return !s.Saw(receiver);
        }
        key.lastRelease = k->timestamp();
        if (k->isAutoRepeat() || s.released || !s.Saw(receiver)) return true;
        // The release of a key held since before the focus came: no
        // control here saw its press.
        if (DisplayPress(k) == HeldKeys::Press::HeldBefore) return true;
        // A held key's pair; a display that reports held keys detectably
        // sends none.
        if (!DisplayHeldKeys() && KeyStateNow(k->nativeScanCode()) == KeyState::Down) return true;
        s.released = true;
        s.release = k;
        s.releaseAt = receiver;
        return false;
    }

    Witness inner_;
    std::map<long, Key> keys_;
};

}  // namespace

void InstallKeyGate() {
    static QPointer<KeyGate> gate;
    if (gate || !qApp) return;
    gate = new KeyGate(qApp);
    // Every key event waits in the program's queue until the program
    // takes it; the held keys are noted as they come from the display.
    TakeKeyPath();
    // The filter installed last runs first.
    qApp->installEventFilter(gate->Inner());
    InstallKeyFilter();
    qApp->installEventFilter(gate);
}

}  // namespace gui
