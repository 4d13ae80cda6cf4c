#include "gui/desktoptesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>

namespace gui {
namespace {

void AppendFocus(const QString& file, const QWidget* now) {
    if (!now) return;
    const QString name = now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className())
                                                      : now->objectName();
    QFile f(file);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(name.toUtf8() + '\n');
}

// The press of a key that pushes the button that has the focus: Space, or
// Enter (the default button's key); not a held key's repeat.
bool PushesButton(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    const bool pushing = k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    return pushing && !k->isAutoRepeat();
}

class BusyPress : public QObject {
public:
    BusyPress(QObject* parent, int ms) : QObject(parent), ms_(ms) {}
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (!qobject_cast<QAbstractButton*>(receiver)) return false;
        if (e->type() == QEvent::MouseButtonPress || PushesButton(e)) QThread::msleep(ms_);
        return false;
    }

private:
    unsigned long ms_;
};

}  // namespace

void InstallDesktopTesting() {
    static QPointer<QObject> installed;
    if (installed || !qApp) return;
    installed = new QObject(qApp);
    const QString focusFile = qEnvironmentVariable("QGUI_FOCUS_REPORT");
    if (!focusFile.isEmpty())
        QObject::connect(qApp, &QApplication::focusChanged, installed,
                         [focusFile](QWidget*, QWidget* now) { AppendFocus(focusFile, now); });
    bool ok = false;
    const int busy = qEnvironmentVariableIntValue("QGUI_BUSY_PRESS_MS", &ok);
    if (ok && busy > 0) qApp->installEventFilter(new BusyPress(installed, busy));
}

}  // namespace gui
