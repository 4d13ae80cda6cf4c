// One etch contract saved through the etch add window, as a clerk saves it:
// a fresh contract typed into the open window, then its Accept (the checks,
// the dealer look-up, the etch table opened with its indexes, the row
// appended, written and committed synced, the table closed, the window
// reset with the dealer's name looked up again). Only Accept is timed.
//
// Two growths, each a ratio within one run (goal: at most 1.5):
// - the etch table at 1,000 and at 1,000,000 rows (1,000 dealers), as
//   `x1000rows`;
// - the dealer table at 1,000 and at 1,000,000 dealers with an empty etch
//   table, as `x1000dealers`.
// The larger run takes its saves in turns with saves at 1,000 and reports
// its mean over theirs, so that the disk's syncs, which most of a save
// waits for, weigh alike on both.
// A message box during a save means the save did not happen: the run is
// reported as an error, as it is when the rows saved are not in the table
// and its code index afterwards.
#include "vehicle/addetch.h"

#include "program_folders.h"

#include "frame/session.h"

#include "gui/controls.h"
#include "gui/seams.h"

#include "rdd/dbserver.h"
#include "runtime/date.h"
#include "tables/etch.h"
#include "tables/name.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The dealer the window is opened for; no other dealer has its number, and
// no other account begins with its account.
constexpr long kDealer = 99999;
constexpr const char* kAccount = "AB12";

std::string Padded(long n, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, n);
    return text;
}

// The dealer table: the window's dealer first, then `dealers` - 1 others
// with numbers and accounts of their own.
void FillDealers(long dealers) {
    rdd::DBSERVER t("NAME", false);
    for (long i = 1; i <= dealers; ++i) {
        t.Append();
        const std::string n = std::to_string(i);
        t.FieldPut("ID_NO", rt::Value(i == 1 ? kDealer : 1 + i % (kDealer - 1)));
        t.FieldPut("NAME", rt::Value(i == 1 ? std::string("BAYSIDE AUTO") : "DEALER " + n));
        t.FieldPut("ADDRESS", rt::Value(n + " MAIN STREET"));
        t.FieldPut("CSZ", rt::Value("SPRINGFIELD IL 62701"));
        t.FieldPut("PHONE", rt::Value("217-555-0100"));
        t.FieldPut("ETCH_ID", rt::Value(i == 1 ? std::string(kAccount) : "X" + n));
    }
    t.Commit();
}

// The etch table: `rows` contracts of dealers spread over the dealer
// numbers, each with a code of its own.
void FillEtch(long rows) {
    rdd::DBSERVER t("ETCH", false);
    const rt::Date day = rt::Date::FromYmd(2006, 3, 7);
    for (long i = 1; i <= rows; ++i) {
        t.Append();
        t.FieldPut("DLR_ID", rt::Value(1 + i % 997));
        t.FieldPut("ETCH_ID", rt::Value("X" + std::to_string(1 + i % 997)));
        t.FieldPut("APP_DTE", rt::Value(day));
        t.FieldPut("LNAME", rt::Value("CUSTOMER " + std::to_string(i * 7919 % 1000003)));
        t.FieldPut("VIN", rt::Value(Padded(i % 1000000, 6)));
        t.FieldPut("ETCH_CDE", rt::Value("E" + Padded(i, 9)));
        t.FieldPut("E_STATUS", rt::Value("A"));
        t.FieldPut("AMT_DUE", rt::Value::Decimal(125.5, 2));
        t.FieldPut("TERM", rt::Value(3L));
    }
    t.Commit();
}

// Reindexes a table class's object as the program does.
template <class Table>
void Reindex() {
    Table t(rt::Value(), rt::Value(false));
    if (t.Status() || !t.Reindex()) std::abort();
}

// The files just made put on disk, so that the first save does not pay
// for writing them out.
void SyncFiles(const std::string& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const int fd = open(entry.path().c_str(), O_RDONLY);
        if (fd < 0 || fsync(fd) != 0) std::abort();
        close(fd);
    }
}

// The tables of a new folder for a pair of sizes (etch rows, dealers): the
// etch and dealer tables filled, their indexes built, all on disk.
void FillTables(const std::pair<long, long>& sizes) {
    FillDealers(sizes.second);
    Reindex<tables::NAME>();
    FillEtch(sizes.first);
    Reindex<tables::ETCH>();
    SyncFiles(fs::current_path().string());
}

benchfolders::ProgramFolders<std::pair<long, long>>& Folders() {
    static benchfolders::ProgramFolders<std::pair<long, long>> folders("addetch-bench", FillTables);
    return folders;
}

void Type(gui::WINDOW& w, const char* control, const std::string& text) {
    auto* edit = w.ControlAs<gui::SINGLELINEEDIT>(control);
    if (!edit) std::abort();
    edit->Edit()->selectAll();
    QTest::keyClicks(edit->Edit(), QString::fromLatin1(text.c_str()));
}

// Counts the message boxes shown (answered with their default button).
class BoxCounter {
public:
    BoxCounter() {
        gui::seams::SetMessageBoxHandler([this](const gui::MessageBoxRequest& box) {
            if (shown_++ == 0) first_ = box.text;
            return box.defaultButton;
        });
    }
    ~BoxCounter() { gui::seams::SetMessageBoxHandler(nullptr); }
    int Shown() const { return shown_; }
    const std::string& First() const { return first_; }

private:
    int shown_ = 0;
    std::string first_;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The etch add window open on the folder of one pair of sizes, for the
// window's dealer, saving contracts into that folder.
class Clerk {
public:
    Clerk(long etchRows, long dealers) : sizes_(etchRows, dealers) {
        Enter();
        window_ = new vehicle::ADDETCH(nullptr);
        window_->Show();
        rowsBefore_ = rdd::DBSERVER("ETCH", true, true).RecCount();
    }
    ~Clerk() {
        window_->Destroy();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    Clerk(const Clerk&) = delete;
    Clerk& operator=(const Clerk&) = delete;

    // Types a contract of its own (its code and its name index key new) and
    // saves it; the seconds Accept took, or nothing when it saved no row.
    std::optional<double> Save() {
        static long contracts = 0;  // never repeated within a run
        Enter();
        code_ = "B" + Padded(++contracts, 9);
        Type(*window_, "MAPP_DTE", "03/07/2006");
        Type(*window_, "MLNAME", "SMITH");
        Type(*window_, "METCH_CDE", code_);
        Type(*window_, "MVIN", Padded(contracts % 1000000, 6));
        Type(*window_, "MTERM", "3");
        Type(*window_, "MAMT_DUE", "125.50");
        const auto start = std::chrono::steady_clock::now();
        const bool saved = window_->PBACCEPT();
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        if (!saved) return std::nullopt;
        ++saved_;
        spent_ += took;
        return took;
    }
    double Mean() const { return saved_ ? spent_ / double(saved_) : 0; }
    // Every row saved is in the file, and the last code is in the code index.
    bool Landed() {
        Enter();
        tables::ETCH t(rt::Value(), rt::Value(true));
        if (t.Status() || t.RecCount() != rowsBefore_ + saved_) return false;
        return saved_ == 0 ||
               (t.SetOrder(1) && t.Seek(rt::Value(code_)) && rt::Trim(t.ETCH_CDE().AsText()) == code_);
    }

private:
    void Enter() {
        Folders().Enter(sizes_);
        frame::CURRENT_DLR_ID = kDealer;
    }
    std::pair<long, long> sizes_;
    vehicle::ADDETCH* window_ = nullptr;
    long rowsBefore_ = 0, saved_ = 0;
    double spent_ = 0;
    std::string code_;
};

// Saves in the folder of `sizes`, each save's Accept the iteration's time.
// When `sizes` is not `base`, a save in the folder of `base` follows each
// one, untimed by the benchmark, and the mean there gives the ratio
// `counter`: taken in turns, both feel alike a machine that is busy for a
// while.
void RunSaves(benchmark::State& state, std::pair<long, long> sizes, std::pair<long, long> base, const char* counter) {
    BoxCounter boxes;
    Clerk clerk(sizes.first, sizes.second);
    std::optional<Clerk> beside;
    if (sizes != base) beside.emplace(base.first, base.second);
    if (boxes.Shown()) state.SkipWithError(("a box at opening: " + boxes.First()).c_str());
    for (auto _ : state) {
        const std::optional<double> took = clerk.Save();
        if (took) state.SetIterationTime(*took);
        if (!took || (beside && !beside->Save()) || boxes.Shown()) {
            state.SkipWithError(("not saved: " + boxes.First()).c_str());
            break;
        }
    }
    frame::CURRENT_DLR_ID = 0;
    if (state.error_occurred()) return;
    if (!clerk.Landed() || (beside && !beside->Landed())) {
        state.SkipWithError("the saved rows are not in the table");
        return;
    }
    if (beside) state.counters[counter] = clerk.Mean() / beside->Mean();
}

void BM_AddEtchSaveByEtchRows(benchmark::State& state) {
    RunSaves(state, {state.range(0), 1000}, {1000, 1000}, "x1000rows");
}
BENCHMARK(BM_AddEtchSaveByEtchRows)
    ->Arg(1000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

void BM_AddEtchSaveByDealers(benchmark::State& state) {
    RunSaves(state, {0, state.range(0)}, {0, 1000}, "x1000dealers");
}
BENCHMARK(BM_AddEtchSaveByDealers)
    ->Arg(1000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

}  // namespace
