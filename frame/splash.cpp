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
    if (Handle()) Handle()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    DIALOGWINDOW::Show(state);
    RegisterTimer(5, true);
    if (gui::APP* app = gui::APP::Current()) app->Exec(1);
    gui::Sleep(1000);
}

void SPLASHSCREEN::TIMER() { Destroy(); }

}  // namespace frame
