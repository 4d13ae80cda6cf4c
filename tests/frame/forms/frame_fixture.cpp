/*
 * Gives each test a private temporary folder of empty tables, one shell window made on first use,
 * and helpers that drive controls by keys and clicks. Table helpers open a server of their own for
 * each call, so they read and write the files rather than a window's buffers. For contention tests
 * a forked process runs a body in step with the test: the child tells a number through one pipe
 * and waits for a byte on the other. Holder builds on that to keep a table open, or locked, from a
 * second process.
 */
#include "frame_fixture.h"

#include "gui/controls.h"
#include "gui/fieldvalue.h"
#include "tables/etch_folder.h"
#include "tables/table_files.h"
#include "tables/tables.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace frametest {
namespace {

// Every table of the program, empty, with the counter's row and the
// indexes of the dealer and etch tables.
void MakeTables() {
    std::string error;
    if (!tables::CreateAllTableFiles(&error)) throw std::runtime_error(error);
}

}  // namespace

TableFolder::TableFolder() {
    std::string templ = (fs::temp_directory_path() / "frame-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in templ itself, so path_ can be built only
    // afterwards.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ + "/";
    previous_ = fs::current_path().string();
    fs::current_path(path_);
    tables::SetEtchNameIndexFolder(path_);
    MakeTables();
}

// Steps out of the folder before removing it. The error codes keep a failed cleanup from throwing
// out of a destructor.
TableFolder::~TableFolder() {
    tables::SetEtchNameIndexFolder("");
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

FrameTest::FrameTest() {
    gui::testing::EnsureApplication();
    gui::SetFieldSpecFactory([](std::string_view name) -> std::shared_ptr<rdd::FIELDSPEC> {
        return tables::MakeFieldSpec(name);
    });
    rt::settings() = rt::Settings{};
    rt::SetDeleted(true);
}

FrameTest::~FrameTest() {
    if (shell_) shell_->Destroy();
    Settle();
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    Settle();
}

frame::STANDARDSHELLWINDOW* FrameTest::Shell(QObject* owner) {
    if (!shell_) {
        shell_ = new frame::STANDARDSHELLWINDOW(owner);
        shell_->Show();
    }
    return shell_;
}

void FrameTest::AddDealer(long number, const std::string& name, const std::string& etchAccount) {
    tables::NAME t;
    ASSERT_FALSE(t.Status());
    ASSERT_TRUE(t.Append());
    t.ID_NO(rt::Value(number));
    t.NAME_(rt::Value(name));
    t.ETCH_ID(rt::Value(etchAccount));
    t.Commit();
}

void FrameTest::AddContracts(const char* table, int rows, long dealer) {
    rdd::DBSERVER t(table);
    ASSERT_FALSE(t.Status());
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.FieldPut("DLR_ID", rt::Value(dealer));
    }
    t.Commit();
}

void FrameTest::SetCounter(long last) {
    rdd::DBSERVER t("ID_NUM");
    t.GoTop();
    t.FieldPut("IDNO", rt::Value(last));
    t.Commit();
}

long FrameTest::Counter() {
    rdd::DBSERVER t("ID_NUM", true, true);
    t.GoTop();
    return static_cast<long>(t.FieldGet("IDNO").AsInt());
}

// Walks the rows, so it counts what navigation reaches; FileRows asks for the record count
// instead.
long FrameTest::VisibleRows(const char* table) {
    rdd::DBSERVER t(table, true, true);
    long n = 0;
    for (t.GoTop(); !t.Eof(); t.SkipNext()) ++n;
    return n;
}

long FrameTest::FileRows(const char* table) { return rdd::DBSERVER(table, true, true).RecCount(); }

std::vector<std::string> FrameTest::Texts(const std::vector<gui::MessageBoxRequest>& boxes) {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
}

void FrameTest::Type(gui::WINDOW& w, const char* control, const std::string& text) {
    auto* edit = w.ControlAs<gui::SINGLELINEEDIT>(control);
    ASSERT_NE(edit, nullptr) << control;
    edit->Edit()->selectAll();
    // keyClicks with an empty text sends no key, so clearing the selected text takes a Delete. The
    // field is not left here: callers send Tab or Return themselves.
    if (text.empty()) QTest::keyClick(edit->Edit(), Qt::Key_Delete);
    else QTest::keyClicks(edit->Edit(), QString::fromLatin1(text.c_str()));
}

std::string FrameTest::Text(gui::WINDOW& w, const char* control) {
    gui::CONTROL* c = w.Control(control);
    return c ? c->TextValue() : "(no control)";
}

void FrameTest::Click(gui::WINDOW& w, const char* button) {
    auto* b = w.ControlAs<gui::PUSHBUTTON>(button);
    ASSERT_NE(b, nullptr) << button;
    b->Click();
}

std::string FrameTest::Focused(gui::WINDOW& w) {
    QWidget* f = w.Handle()->window()->focusWidget();
    return f ? f->objectName().toStdString() : std::string();
}

void FrameTest::Settle() {
    // Handlers may post further events; the later passes pick those up.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

Child::Child(const std::function<int(Child&)>& body) {
    if (pipe(go_) != 0 || pipe(report_) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
        close(go_[1]);
        close(report_[0]);
        // Another workstation: its saves are no window's of the test's.
        rdd::DBSERVER::WatchCommits(nullptr);
        // _exit skips the destructors and exit handlers inherited from the test process, such as
        // the removal of its table folder.
        _exit(body(*this));
    }
    close(go_[0]);
    close(report_[1]);
}

Child::~Child() {
    if (pid_ > 0) {
        // A child blocked in WaitGo would never end, so it is released before the wait. After an
        // explicit Wait pid_ is -1 and this is skipped.
        Go();
        Wait();
    }
    close(go_[1]);
    close(report_[0]);
}

void Child::Go() {
    char c = 'g';
    (void)!write(go_[1], &c, 1);
}

long Child::Report() {
    long n;
    // Blocks until the child tells a number; -1 if it ends without one.
    return read(report_[0], &n, sizeof n) == sizeof n ? n : -1;
}

int Child::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // An exit code comes back as it is, a signal as 100 plus its number: signal 11 gives 111.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

void Child::WaitGo() {
    char c;
    (void)!read(go_[0], &c, 1);
}

void Child::Tell(long n) { (void)!write(report_[1], &n, sizeof n); }

// The constructor returns only once the child has reported, so the hold is already in place, or
// known to have failed, when the test goes on. The table stays open while the child sits in
// WaitGo.
Holder::Holder(const char* table, bool shared, const std::function<bool(rdd::DBSERVER&)>& hold)
    : child_([=](Child& self) {
          rdd::DBSERVER t(table, shared);
          const bool ok = !t.Status() && hold(t);
          self.Tell(ok ? 1 : 0);
          self.WaitGo();
          return 0;
      }),
      holding_(child_.Report() == 1) {}

Holder::~Holder() {
    child_.Go();
    child_.Wait();
}

}  // namespace frametest
