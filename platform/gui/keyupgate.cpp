#include "gui/keyupgate.h"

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

bool IsParentOf(const QObject* parent, const QObject* child) {
    return child && child->parent() == parent;
}

class KeyUpGate : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* e) override {
        // The platform's window hands each key on to the focus widget:
        // controls are widgets.
        if (!receiver->isWidgetType()) return false;
        if (e->type() == QEvent::KeyPress) {
            Pressed& p = pressed_[KeyOf(static_cast<QKeyEvent*>(e))];
            // One key-down reaches the focus widget and, while ignored,
            // its parents: each of them saw it. Anything else is a new
            // key-down of the key.
            if (p.event != e || p.seenBy.empty() || !IsParentOf(receiver, p.seenBy.back())) p = Pressed{e, {}};
            p.seenBy.emplace_back(receiver);
            return false;
        }
        if (e->type() != QEvent::KeyRelease) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->isAutoRepeat()) return false;
        auto it = pressed_.find(KeyOf(key));
        if (it != pressed_.end())
            for (const QPointer<QObject>& seen : it->second.seenBy)
                if (seen == receiver) return false;
        return true;
    }

private:
    struct Pressed {
        const QEvent* event = nullptr;  // the key-down being delivered
        std::vector<QPointer<QObject>> seenBy;
    };
    std::map<long, Pressed> pressed_;
};

}  // namespace

void InstallKeyUpGate() {
    static QPointer<KeyUpGate> gate;
    if (gate || !qApp) return;
    gate = new KeyUpGate(qApp);
    qApp->installEventFilter(gate);
}

}  // namespace gui
