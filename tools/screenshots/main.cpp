// screenshots <folder>: renders the program's windows offscreen into PNG
// files in the folder, for people to look at: the shell with its File menu
// open, the About box, the start-up picture, the dealer selection and the
// other dealer windows, the etch windows, the other contract windows, the
// tool windows, the general browse window and the mail dialog, the edit
// controls, and message boxes.
#include "contract_windows.h"
#include "controls_windows.h"
#include "dealer_windows.h"
#include "etch_windows.h"
#include "general_windows.h"
#include "insurance_windows.h"
#include "message_boxes.h"
#include "picture.h"
#include "tool_windows.h"
#include "report_pictures.h"

#include "frame/about.h"
#include "frame/shell.h"
#include "frame/splash.h"
#include "frame/startup.h"

#include "gui/menu.h"
#include "gui/testing.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    frame::InitProgram();
    gui::testing::FastClock clock(3600 * 1000);  // no pauses; pictures stay up
    // Absolute: some pictures are taken from another current directory.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    bool ok = true;

    auto* shell = new frame::STANDARDSHELLWINDOW(nullptr);
    shell->Handle()->resize(900, 640);
    shell->Show();
    shell->Caption("Zarvo for Windows - NO DEALER SELECTED");
    Settle();

    QMenuBar* bar = shell->Menu()->Bar();
    QMenu* file = shell->Menu()->Action(24856)->menu();
    bar->setActiveAction(file->menuAction());
    Settle();
    ok = screenshots::Save(screenshots::Framed(shell->Handle(), {file}), folder, "shell-file-menu.png") && ok;
    file->hide();
    Settle();

    auto* about = new frame::HELPABOUT(shell);
    about->Handle()->show();
    Settle();
    ok = screenshots::Save(screenshots::Framed(about->Handle()), folder, "about.png") && ok;
    delete about;

    shell->SELECTDEALER();
    Settle();
    gui::WINDOW* selection = shell->ChildWindows().back();
    ok = screenshots::Save(screenshots::Framed(selection->Handle()), folder, "dealer-selection.png") && ok;
    selection->Destroy();
    ok = screenshots::SaveDealerWindows(shell, folder) && ok;
    ok = screenshots::SaveEtchWindows(shell, folder) && ok;
    ok = screenshots::SaveContractWindows(shell, folder) && ok;
    ok = screenshots::SaveGeneralWindows(shell, folder) && ok;
    ok = screenshots::SaveToolWindows(shell, folder) && ok;
    ok = screenshots::SaveInsuranceWindows(shell, folder) && ok;
    ok = screenshots::SaveControlWindows(folder) && ok;
    ok = screenshots::SaveMessageBoxes(folder) && ok;

    auto* splash = new frame::SPLASHSCREEN(nullptr);
    splash->Show();
    Settle();
    ok = screenshots::Save(screenshots::Framed(splash->Handle()), folder, "splash.png") && ok;
    delete splash;

    ok = screenshots::SaveReportPictures(folder) && ok;

    delete shell;
    return ok ? 0 : 1;
}
