#include "gui/app.h"

#include "gui/desktoptesting.h"
#include "gui/keygate.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QStyleFactory>

namespace gui {
namespace {
APP* current = nullptr;
}

APP::APP() { current = this; }
APP::~APP() {
    if (current == this) current = nullptr;
}

APP* APP::Current() { return current; }

int APP::Run() {
    START();
    return 0;
}

void APP::Exec(int mode) {
    if (mode == 1) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    if (quit_) return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void APP::Quit() {
    quit_ = true;
    if (loop_) loop_->exit(0);
}

void InitApplication() {
    for (const char* face : {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Microsoft Sans Serif", "Tahoma"})
        QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("Liberation Sans"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPointSize(8);
    QApplication::setFont(font);
    // What a test on a desktop asks for; its filters come after the gate's.
    InstallDesktopTesting();
    // Keys: a held key acts once, where it went down (the gate holds the
    // accelerator tables' key filter).
    InstallKeyGate();
}

}  // namespace gui
