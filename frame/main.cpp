// The program: the start routine creates the application object and runs
// its start-up; when that returns, the program ends.
#include "frame/app.h"
#include "frame/startup.h"

#include "gui/toolkit.h"

#include <QApplication>

int main(int argc, char** argv) {
    gui::PrepareToolkit();
    QApplication application(argc, argv);
    if (!gui::ToolkitFits("Quennet")) return 1;
    frame::InitProgram();
    frame::APP app;
    return app.Run();
}
