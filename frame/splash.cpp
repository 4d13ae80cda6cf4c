#include "frame/splash.h"

#include "gui/app.h"
#include "gui/seams.h"

#include <QWidget>

namespace frame {

SPLASHSCREEN::SPLASHSCREEN(QObject* owner) : DIALOGWINDOW(owner, false) {
    SetName("SPLASHSCREEN");
    Create("SplashScreen");
}

void SPLASHSCREEN::Show(int state) {
    // On top of the other windows, and never active: it takes no input, and
    // it goes by itself, so no dialog may be placed over it.
    if (Handle()) Handle()->setWindowFlags(Handle()->windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    DIALOGWINDOW::Show(state);
    RegisterTimer(5, true);
    if (gui::APP* app = gui::APP::Current()) app->Exec(1);
    gui::Sleep(1000);
}

void SPLASHSCREEN::TIMER() { Destroy(); }

}  // namespace frame
