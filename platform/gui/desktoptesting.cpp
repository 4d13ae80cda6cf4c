/*
 * Hooks optional observers onto the running application. One call reads three environment
 * variables, and each usable one connects a listener to focusChanged or puts an event filter on
 * the application. The listeners append lines to files; the filter sleeps before a button sees its
 * press. All of it hangs off one QObject owned by qApp, so it goes when the application object
 * does.
 */
#include "gui/desktoptesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QThread>

namespace gui {
namespace {

// Opened and closed for each line, so the line is handed over before the program goes on; if the
// file cannot be opened, the line is dropped.
void AppendLine(const QString& file, const QString& line) {
    QFile f(file);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(line.toUtf8() + '\n');
}

void AppendFocus(const QString& file, const QWidget* now) {
    if (!now) return;
    AppendLine(file, now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className())
                                                 : now->objectName());
}

// The child window of the shell that `w` lies in, if any.
QMdiSubWindow* ChildWindowOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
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
        // Sleeping in the event loop's own thread makes later input queue up; returning false then
        // lets the button act on the press.
        if (e->type() == QEvent::MouseButtonPress || PushesButton(e)) QThread::msleep(ms_);
        return false;
    }

private:
    unsigned long ms_;
};

}  // namespace

void InstallDesktopTesting() {
    static QPointer<QObject> installed;
    // The QPointer turns null when the application object dies, so a later one is set up afresh.
    if (installed || !qApp) return;
    installed = new QObject(qApp);
    const QString focusFile = qEnvironmentVariable("QGUI_FOCUS_REPORT");
    if (!focusFile.isEmpty())
        QObject::connect(qApp, &QApplication::focusChanged, installed,
                         [focusFile](QWidget*, QWidget* now) { AppendFocus(focusFile, now); });
    const QString activeFile = qEnvironmentVariable("QGUI_ACTIVE_REPORT");
    if (!activeFile.isEmpty())
        QObject::connect(qApp, &QApplication::focusChanged, installed,
                         [activeFile, last = QPointer<QMdiSubWindow>()](QWidget*, QWidget* now) mutable {
                             // Focus outside the child windows leaves `last` alone: going from A
                             // to a dialog and back to A writes one line.
                             QMdiSubWindow* child = ChildWindowOf(now);
                             if (!child || child == last) return;
                             last = child;
                             AppendLine(activeFile, child->windowTitle());
                         });
    bool ok = false;
    const int busy = qEnvironmentVariableIntValue("QGUI_BUSY_PRESS_MS", &ok);
    if (ok && busy > 0) qApp->installEventFilter(new BusyPress(installed, busy));
}

}  // namespace gui
