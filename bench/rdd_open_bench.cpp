// Opening the etch table as each Accept does, shared, with the four index
// files the maintenance tool keeps, at 1,000 and at 1,000,000 rows. The
// open is to cost the same at any size: the 1,000,000-row run reports its
// time over the 1,000-row run's as `x1000rows` (goal: at most 1.5).
#include "rdd_bench_data.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>

namespace rdd::bench {
namespace {

struct IndexFile {
    const char* file;
    const char* key;
};
constexpr IndexFile kIndexes[] = {
    {"ETCH_DTE.NTX", "APP_DTE"}, {"ETCH_CODE.NTX", "ETCH_CDE"}, {"ETCH_DLR.NTX", "DLR_ID"}, {"E_NAMVIN.NTX", "LNAME+VIN"}};

// A folder holding ETCH.DBF of `rows` rows and the four index files, made once per size.
const std::string& EtchOf(long rows) {
    static std::map<long, std::string> made;
    std::string& folder = made[rows];
    if (!folder.empty()) return folder;
    folder = PathOf("OPEN" + std::to_string(rows));
    std::filesystem::create_directories(folder);
    const std::string table = folder + "/ETCH.DBF";
    MakeEmpty(table);
    DBSERVER t(table, false);
    for (long i = 1; i <= rows; ++i) {
        t.Append();
        PutRow(t, int(i), true);
    }
    for (const IndexFile& x : kIndexes)
        if (!t.CreateIndex(FILESPEC(folder + "/" + x.file), x.key)) std::abort();
    t.Close();
    return folder;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_OpenEtchWithFourIndexes(benchmark::State& state) {
    static std::map<long, double> meanOf;  // seconds per open, by rows
    const long rows = state.range(0);
    const std::string& folder = EtchOf(rows);
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DBSERVER t(folder + "/ETCH.DBF", true);
        for (const IndexFile& x : kIndexes)
            if (!t.SetIndex(FILESPEC(folder + "/" + x.file))) state.SkipWithError("index not attached");
        t.SetOrder(1);
        if (t.Eof()) state.SkipWithError("no rows");
        t.Close();
        spent += Seconds(std::chrono::steady_clock::now() - start);
    }
    if (state.iterations() == 0) return;
    meanOf[rows] = spent / double(state.iterations());
    if (rows != 1000 && meanOf.count(1000)) state.counters["x1000rows"] = meanOf[rows] / meanOf[1000];
}
BENCHMARK(BM_OpenEtchWithFourIndexes)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rdd::bench
