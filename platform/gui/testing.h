#pragma once
// Helpers for tests of windows: a QApplication for the process, message
// boxes answered from a script and recorded, file dialogs answered, pauses
// and timers shortened. Each helper installs its seam for its lifetime.
#include "gui/seams.h"

#include <deque>
#include <string>
#include <vector>

namespace gui::testing {

// Creates the process's QApplication (offscreen in tests) once and sets it
// up as the program does.
void EnsureApplication();

// Records every message box and answers it: the next scripted answer, else
// the box's default button.
class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Answer(int button) { answers_.push_back(button); }
    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<MessageBoxRequest> shown_;
};

// Answers open-file dialogs with the given files, in turn ("" = Cancel).
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    // `readOnly` ticks the dialog's read-only box, where it has one.
    void Answer(std::string file, bool readOnly = false) { answers_.push_back({std::move(file), readOnly}); }
    const std::vector<FileDialogRequest>& Shown() const { return shown_; }

private:
    std::deque<std::pair<std::string, bool>> answers_;
    std::vector<FileDialogRequest> shown_;
};

// Records pauses instead of making them, and gives every window timer the
// length `timerMs` (0: it fires as soon as events are handled).
class FastClock {
public:
    explicit FastClock(int timerMs = 0);
    ~FastClock();
    const std::vector<int>& Sleeps() const { return sleeps_; }
    const std::vector<int>& Timers() const { return timers_; }  // the lengths asked for

private:
    std::vector<int> sleeps_, timers_;
};

// Counts the beeps instead of sounding them.
class CountedBeeps {
public:
    CountedBeeps();
    ~CountedBeeps();
    CountedBeeps(const CountedBeeps&) = delete;
    CountedBeeps& operator=(const CountedBeeps&) = delete;
    int Count() const { return count_; }
    void Clear() { count_ = 0; }

private:
    int count_ = 0;
};

}  // namespace gui::testing
