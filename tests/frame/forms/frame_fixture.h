#pragma once
// What the tests of the frame's windows share: a fresh folder made the
// current directory with every table of the program in it (empty, the
// counter at 0, the dealer and etch indexes built), the window library set
// up offscreen as the program sets it up, message boxes answered and
// recorded, typing and clicking as a clerk does, and child processes that hold tables while a window works.
#include "frame/shell.h"

#include "gui/seams.h"
#include "gui/testing.h"

#include "rdd/dbserver.h"

#include <QPointer>
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace frametest {

class TableFolder {
public:
    TableFolder();
    ~TableFolder();
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_, previous_;
};

class FrameTest : public ::testing::Test {
public:
    // A clerk at a window: replaces an entry control's text by typing
    // `text` into it key by key, reads what it shows, clicks a button, and
    // names the control that has the focus.
    static void Type(gui::WINDOW& w, const char* control, const std::string& text);
    static std::string Text(gui::WINDOW& w, const char* control);
    static void Click(gui::WINDOW& w, const char* button);
    static std::string Focused(gui::WINDOW& w);

protected:
    FrameTest();
    ~FrameTest() override;

    // Rows written straight into the tables.
    static void AddDealer(long number, const std::string& name, const std::string& etchAccount = {});
    static void AddContracts(const char* table, int rows, long dealer);
    static void SetCounter(long last);
    static long Counter();
    // Visible rows (deleted ones hidden) and rows in the file.
    static long VisibleRows(const char* table);
    static long FileRows(const char* table);
    static std::vector<std::string> Texts(const std::vector<gui::MessageBoxRequest>& boxes);
    // Lets queued window work run.
    static void Settle();
    // The program's shell window, shown, made on first use; it closes
    // without its exit questions when the test ends.
    frame::STANDARDSHELLWINDOW* Shell(QObject* owner = nullptr);
    // The last open child window of the shell that is a T.
    template <class T>
    T* ChildOfShell() const {
        T* found = nullptr;
        if (shell_)
            for (gui::WINDOW* w : shell_->ChildWindows())
                if (auto* t = dynamic_cast<T*>(w)) found = t;
        return found;
    }

    rt::SettingsGuard settings_;
    TableFolder folder_;
    gui::testing::ScriptedMessageBoxes boxes_;

private:
    QPointer<frame::STANDARDSHELLWINDOW> shell_;
};

// A child process that runs `body` (it must not touch windows): it may
// report numbers to the test and wait for the test's go-ahead.
class Child {
public:
    explicit Child(const std::function<int(Child&)>& body);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // In the test: let the child go on; the next number it reports (-1 when it has ended).
    void Go();
    long Report();
    int Wait();  // its exit code

    // In the child.
    void WaitGo();
    void Tell(long n);

private:
    int go_[2], report_[2];
    int pid_ = -1;
};

// A child that opens `table` (shared, or exclusive), runs `hold` on it,
// reports 1 and keeps it so until the test calls Go().
class Holder {
public:
    Holder(const char* table, bool shared, const std::function<bool(rdd::DBSERVER&)>& hold);
    ~Holder();
    bool Holding() const { return holding_; }

private:
    Child child_;
    bool holding_;
};

}  // namespace frametest
