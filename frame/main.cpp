// The program: the start routine creates the application object and runs
// its start-up; when that returns, the program ends.
#include "frame/app.h"
#include "frame/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    frame::InitProgram();
    frame::APP app;
    return app.Run();
}
