#pragma once
// A program folder for tests of the frame: every table of the program,
// empty, in a fresh current directory; a Windows folder of its own for
// "qzt.ini"; message boxes answered as scripted; no pauses; the settings
// and the session as at process start; a stand-in dealer selection.
#include "gui/datawindow.h"
#include "gui/testing.h"

#include "runtime/settings.h"
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace frametest {

class ProgramFolder : public ::testing::Test {
protected:
    ProgramFolder();
    ~ProgramFolder() override;

    // Appends a row with this dealer number to a contract table (by name).
    void AddContract(const char* table, long dealer, bool deleted = false);
    void AddDealer(long id, const std::string& name);
    long Rows(const char* table);  // rows in the file, deleted ones included
    std::string Path() const { return path_; }
    std::string IniFile() const;   // the "qzt.ini" that the program writes

    rt::SettingsGuard settings_;
    gui::testing::ScriptedMessageBoxes boxes;
    gui::testing::FastClock clock;

private:
    std::string path_, old_;
};

// Stands in for a window class of a library that these tests do not link,
// such as the dealer selection, which the shell opens by its name.
class StandIn : public gui::DATAWINDOW {
public:
    StandIn(gui::WINDOW* owner, const char* name);
};

// Lets pending events and deferred deletes run.
void Settle();

// A child process that takes hold of something and keeps it while the
// object lives: `hold` (it must not touch windows) takes it, then calls
// `held` with whether it succeeded, which returns when the object goes.
class HeldElsewhere {
public:
    using Held = std::function<void(bool ok)>;
    explicit HeldElsewhere(const std::function<void(const Held& held)>& hold);
    ~HeldElsewhere();
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;
    bool Holding() const { return holding_; }

private:
    int go_[2], ready_[2];
    int pid_ = -1;
    bool holding_ = false;
};

}  // namespace frametest

namespace rt {
inline void PrintTo(const Value& v, std::ostream* os) { *os << v.ToString(); }
}  // namespace rt
