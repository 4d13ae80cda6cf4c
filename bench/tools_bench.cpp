// The maintenance tool's pack and reindex of a 100,000-row etch table with
// its four index files: through the tool, whose progress windows update as
// the work goes, and the same table-server calls without any window. The
// window's share is the first time over the second (goal: at most 1.2).
#include "rdd_bench_data.h"

#include "frame/tools/reindex.h"

#include "gui/app.h"
#include "gui/fieldvalue.h"
#include "gui/testing.h"

#include "runtime/settings.h"
#include "tables/etch_folder.h"
#include "tables/tables.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using rdd::bench::kRows;

// The etch table with every tenth row deleted, and the tool's four index
// files over it; each run starts from a copy of these.
const std::vector<std::string>& IndexFiles() {
    static const std::vector<std::string> files{"ETCH_DTE.NTX", "ETCH_CODE.NTX", "ETCH_DLR.NTX", "E_NAMVIN.NTX"};
    return files;
}

void MakeMaster() {
    static bool made = false;
    if (made) return;
    made = true;
    fs::current_path(rdd::bench::Folder());
    tables::SetEtchNameIndexFolder(rdd::bench::Folder() + "/");
    rdd::bench::MakeEmpty("MASTER/ETCH.DBF");
    rdd::DBSERVER t("MASTER/ETCH.DBF", false);
    for (int i = 1; i <= kRows; ++i) {
        t.Append();
        rdd::bench::PutRow(t, i, true);
        if (i % 10 == 0) t.Delete();
    }
    for (const auto& row : tools::EtchIndexRows()) t.CreateIndex(rdd::FILESPEC("MASTER/" + row.file), row.key);
    t.Close();
}

void Restore() {
    for (const std::string& f : IndexFiles()) fs::copy_file("MASTER/" + f, f, fs::copy_options::overwrite_existing);
    fs::copy_file("MASTER/ETCH.DBF", "ETCH.DBF", fs::copy_options::overwrite_existing);
}

void Check(benchmark::State& state) {
    rdd::DBSERVER t("ETCH.DBF", true, true);
    if (t.RecCount() != kRows - kRows / 10) state.SkipWithError("not packed");
}

void BM_PackAndReindexWithProgressWindows(benchmark::State& state) {
    fs::create_directories(rdd::bench::Folder() + "/MASTER");
    MakeMaster();
    gui::testing::ScriptedMessageBoxes boxes;
    tools::REINDEX dialog(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        dialog.INDEXETCH();
        state.PauseTiming();
        Check(state);
        if (!boxes.Shown().empty()) state.SkipWithError(boxes.Shown()[0].text.c_str());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PackAndReindexWithoutWindows(benchmark::State& state) {
    fs::create_directories(rdd::bench::Folder() + "/MASTER");
    MakeMaster();
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        tables::ETCH t(rt::Value(), rt::Value(false));
        t.FLock();
        t.Pack();
        t.Commit();
        for (const std::string& f : IndexFiles()) t.SetIndex(f);
        t.FLock();
        t.Reindex();
        t.Close();
        state.PauseTiming();
        Check(state);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_PackAndReindexWithProgressWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackAndReindexWithoutWindows)->Unit(benchmark::kMillisecond);

}  // namespace
