// What a rebuild list full of junk costs the opens after it: a megabyte and
// sixteen megabytes of names of no file beside the etch table, as a stopped
// writer of another program might leave. The first attach reads it whole,
// rebuilds its index and writes the list down short; the timed one is the
// next open attaching the other index file, which the doubtful list still
// names: its rebuild of 1,000 rows and no more (goal: the same at one and
// at sixteen megabytes, the junk not read again; `listBytesAfter` small).
// BM_AttachWithoutAList is the attach where no list lies.
#include "rdd_bench_data.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace rdd::bench {
namespace {

constexpr int kListRows = 1000;

// A folder of ETCH.DBF with kListRows rows and two index files, made once.
const std::string& ListFolder() {
    static const std::string folder = [] {
        const std::string f = PathOf("LIST");
        std::filesystem::create_directories(f);
        MakeEmpty(f + "/ETCH.DBF");
        DBSERVER t(f + "/ETCH.DBF", false);
        for (int i = 1; i <= kListRows; ++i) {
            t.Append();
            PutRow(t, i, true);
        }
        if (!t.CreateIndex(FILESPEC(f + "/CODE.NTX"), "ETCH_CDE") || !t.CreateIndex(FILESPEC(f + "/NAME.NTX"), "LNAME"))
            std::abort();
        t.Close();
        return f;
    }();
    return folder;
}

// Names of no file, `megabytes` of them.
std::string Junk(long megabytes) {
    std::string names;
    for (long i = 0; names.size() < size_t(megabytes) << 20; ++i) names += "X" + std::to_string(i) + ".NTX\n";
    return names;
}

double Attach(const std::string& index) {
    const auto start = std::chrono::steady_clock::now();
    DBSERVER t(ListFolder() + "/ETCH.DBF", true);
    if (!t.SetIndex(FILESPEC(ListFolder() + "/" + index))) std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AttachWithoutAList(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(Attach("NAME.NTX"));
}
BENCHMARK(BM_AttachWithoutAList)->UseManualTime()->Unit(benchmark::kMillisecond);

// The junk laid anew each round; the first attach (untimed) rebuilds
// CODE.NTX against it; the second open, attaching NAME.NTX, is timed.
void BM_SecondAttachAfterJunk(benchmark::State& state) {
    const std::string junk = Junk(state.range(0));
    const std::string list = ListFolder() + "/.ETCH.DBF.rebuild";
    double listBytes = 0;
    for (auto _ : state) {
        std::ofstream(list, std::ios::binary | std::ios::trunc) << junk;
        Attach("CODE.NTX");
        state.SetIterationTime(Attach("NAME.NTX"));
        listBytes = double(std::filesystem::file_size(list));
    }
    state.counters["listBytesAfter"] = listBytes;
    std::filesystem::remove(list);
}
BENCHMARK(BM_SecondAttachAfterJunk)->Arg(1)->Arg(16)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rdd::bench
