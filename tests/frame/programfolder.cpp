/*
 * Gives each test a program of its own: a temporary current directory with empty tables, a Windows
 * folder inside it, and a reset session. The constructor builds this before a test's SetUp runs,
 * and the destructor takes it down in reverse, windows first and the folder last. The helpers open
 * a table, commit and close it again, so that the code under test finds the rows on disk. A forked
 * child can hold a table as another workstation would, steered through two pipes.
 */
#include "programfolder.h"

#include "frame/session.h"
#include "frame/startup.h"

#include "gui/registry.h"
#include "rdd/dbserver.h"
#include "rdd/filespec.h"
#include "runtime/profile.h"
#include "tables/table_files.h"
#include "tables/tables.h"

#include <QApplication>
#include <QWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace frametest {

StandIn::StandIn(gui::WINDOW* owner, const char* name) : DATAWINDOW(owner) {
    SetName(name);
    Create("DealerSelection");
}

ProgramFolder::ProgramFolder() {
    gui::testing::EnsureApplication();
    if (!gui::FindWindowClass("DEALERSELECTION"))
        gui::RegisterWindowClass("DEALERSELECTION", [](gui::WINDOW* o) { return new StandIn(o, "DEALERSELECTION"); });
    frame::InitProgram();
    frame::CURRENT_DLR_ID = 0;
    frame::CURRENT_ETCH_ID.clear();
    rt::settings().deleted = false;
    rt::settings().epoch = 1900;

    old_ = std::filesystem::current_path().string();
    // mkdtemp writes the final name over the X's, so it needs a buffer that it may change.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qframe-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(path_);
    rt::SetWindowsFolderForTesting(path_ + "/windows");
    tables::SetEtchNameIndexFolder(path_ + "/");

    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(tables::CreateAllTableFiles(&error)) << error;
}

ProgramFolder::~ProgramFolder() {
    // Windows may still use tables in the folder, so they are closed and their deferred deletes
    // run before the folder goes.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    Settle();
    rt::SetWindowsFolderForTesting("");
    tables::SetEtchNameIndexFolder("");
    std::filesystem::current_path(old_);
    std::error_code ec;
    // The form with an error code does not throw, which matters inside a destructor.
    std::filesystem::remove_all(path_, ec);
    frame::CURRENT_DLR_ID = 0;
}

std::string ProgramFolder::IniFile() const { return path_ + "/windows/qzt.ini"; }

void ProgramFolder::AddContract(const char* table, long dealer, bool deleted) {
    rdd::DBSERVER t(table, false);
    ASSERT_EQ(t.Status(), nullptr) << table;
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.FieldPut("DLR_ID", rt::Value(dealer)));
    if (deleted) t.Delete();
    t.Commit();
}

void ProgramFolder::AddDealer(long id, const std::string& name) {
    auto dealers = tables::MakeTable("NAME", rt::Value(), rt::Value(false));
    ASSERT_EQ(dealers->Status(), nullptr);
    ASSERT_TRUE(dealers->Append());
    dealers->FieldPut("ID_NO", rt::Value(id));
    dealers->FieldPut("NAME", rt::Value(name));
    dealers->Commit();
}

long ProgramFolder::Rows(const char* table) {
    rdd::DBSERVER t(table, true, true);
    return t.RecCount();
}

HeldElsewhere::HeldElsewhere(const std::function<void(const Held&)>& hold) {
    if (pipe(go_) != 0 || pipe(ready_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // Another workstation: its saves are no window's of the test's.
        rdd::DBSERVER::WatchCommits(nullptr);
        // The child reports 'y' or 'n' and then blocks in read until the parent writes to the
        // other pipe, so whatever `hold` took stays taken.
        hold([this](bool ok) {
            char c = ok ? 'y' : 'n';
            (void)!write(ready_[1], &c, 1);
            (void)!read(go_[0], &c, 1);
        });
        // Skips the exit handlers and static destructors inherited from the parent, which belong
        // to the test process.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has reported, so Holding() is settled when the constructor returns.
    holding_ = read(ready_[0], &c, 1) == 1 && c == 'y';
}

HeldElsewhere::~HeldElsewhere() {
    if (pid_ > 0) {
        char c = 'g';
        (void)!write(go_[1], &c, 1);
        // Once the child has ended, what it held is free again, so the next open does not race
        // with it.
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {go_[0], go_[1], ready_[0], ready_[1]}) close(fd);
}

void Settle() {
    // Handling one event can post others or schedule another delete, hence several rounds.
    // Deferred deletes are sent by name because processEvents alone does not run them outside an
    // event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

}  // namespace frametest
