/*
 * Answers for the user and the clock in tests: each scripted object installs its handlers in the
 * seams when built and clears them when destroyed. The handlers capture the object, and a seam
 * holds one handler, so a second object of the same kind replaces the first and its end leaves
 * none installed.
 */
#include "gui/testing.h"

#include "gui/app.h"
#include "gui/toolkit.h"

#include <QApplication>

namespace gui::testing {

void EnsureApplication() {
    if (qApp) return;
    // QApplication refers to argc and argv for its whole life, so they are static rather than
    // locals.
    static int argc = 1;
    static char name[] = "quennet-test";
    static char* argv[] = {name, nullptr};
    PrepareToolkit();
    new QApplication(argc, argv);
    InitApplication();
}

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    seams::SetMessageBoxHandler([this](const MessageBoxRequest& r) {
        shown_.push_back(r);
        // Once the scripted answers are used up, the box gets its default button.
        if (answers_.empty()) return r.defaultButton;
        int a = answers_.front();
        answers_.pop_front();
        return a;
    });
}
ScriptedMessageBoxes::~ScriptedMessageBoxes() { seams::SetMessageBoxHandler({}); }

ScriptedFileDialogs::ScriptedFileDialogs() {
    seams::SetFileDialogHandler([this](const FileDialogRequest& r) {
        shown_.push_back(r);
        if (answers_.empty()) return std::string();
        auto [file, readOnly] = answers_.front();
        answers_.pop_front();
        // The tick is passed on only when the dialog offers the box and gives a place to store it.
        if (r.readOnlyBox && r.readOnly) *r.readOnly = readOnly;
        return file;
    });
}
ScriptedFileDialogs::~ScriptedFileDialogs() { seams::SetFileDialogHandler({}); }

FastClock::FastClock(int timerMs) {
    seams::SetSleepHandler([this](int ms) { sleeps_.push_back(ms); });
    seams::SetTimerHandler([this, timerMs](int ms) {
        timers_.push_back(ms);
        return timerMs;
    });
}
FastClock::~FastClock() {
    seams::SetSleepHandler({});
    seams::SetTimerHandler({});
}

CountedBeeps::CountedBeeps() { seams::SetBeepHandler([this] { ++count_; }); }
CountedBeeps::~CountedBeeps() { seams::SetBeepHandler({}); }

}  // namespace gui::testing
