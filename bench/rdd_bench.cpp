// The table server at the program's own work: the add window's save, scans,
// seeks, index rebuilds, delimited imports and plain appends.
#include "rdd_bench_data.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

namespace rdd::bench {
namespace {

// One saved contract: open shared with the code index, append, lock, write
// ten fields, commit, close.
void BM_SaveSequencePerRow(benchmark::State& state) {
    // The table is emptied once per run, outside the loop, so each save appends behind the rows of
    // the saves before it.
    const std::string table = PathOf("SAVE.DBF");
    MakeEmpty(table);
    {
        // The block closes the exclusive open before the loop opens the same table shared.
        DBSERVER t(table, false);
        t.CreateIndex(FILESPEC(PathOf("SAVECODE.NTX")), "ETCH_CDE");
    }
    int i = 0;
    for (auto _ : state) {
        DBSERVER t(table, true);
        t.SetIndex(FILESPEC(PathOf("SAVECODE.NTX")));
        t.Append();
        t.RLock();
        // Counting starts at 1 because the row values are 1-based.
        PutRow(t, ++i);
        t.Commit();
        t.Close();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveSequencePerRow)->Unit(benchmark::kMicrosecond);

// Every field of every row, opened as the program opens tables.
void Scan(benchmark::State& state, bool shared) {
    // Fetched before the loop, so that building the table on first use stays out of the timing.
    const std::string& table = ScanTable();
    const auto& fields = EtchFields();
    for (auto _ : state) {
        DBSERVER t(table, shared);
        long rows = 0;
        for (t.GoTop(); !t.Eof(); t.SkipNext()) {
            // DoNotOptimize keeps the compiler from dropping reads whose results nobody uses.
            // Fields are asked for by name, so the cost of that is part of the figure.
            for (const auto& f : fields) benchmark::DoNotOptimize(t.FieldGet(f.name));
            ++rows;
        }
        if (rows != kRows) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_ServerScan100k(benchmark::State& state) { Scan(state, true); }
void BM_ServerScanExclusive100k(benchmark::State& state) { Scan(state, false); }
BENCHMARK(BM_ServerScan100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerScanExclusive100k)->Unit(benchmark::kMillisecond);

// 100,000 appended rows of ten fields each, committed once at the end.
void PlainAppend(benchmark::State& state, bool shared) {
    const std::string table = PathOf("APPEND.DBF");
    for (auto _ : state) {
        // Each round needs a fresh table, or rows would pile up from round to round. Creating it
        // is not part of the append, so the clock stands still.
        state.PauseTiming();
        MakeEmpty(table);
        state.ResumeTiming();
        DBSERVER t(table, shared);
        for (int i = 1; i <= kRows; ++i) {
            t.Append();
            PutRow(t, i);
        }
        // Commit and close stay inside the timing, so that writes held back until then are
        // counted.
        t.Commit();
        t.Close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_ServerPlainAppend100k(benchmark::State& state) { PlainAppend(state, false); }
void BM_ServerPlainAppendShared100k(benchmark::State& state) { PlainAppend(state, true); }
BENCHMARK(BM_ServerPlainAppend100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerPlainAppendShared100k)->Unit(benchmark::kMillisecond);

void BM_Seek100kOn100kKeys(benchmark::State& state) {
    const std::string& table = ScanTable();
    std::vector<rt::Value> keys;
    std::mt19937 rng(11);
    // Codes run from 0 to 99,999 and each is in the table: row i holds code (i * 7) mod 100,000,
    // and 7 shares no factor with 100,000, so the rows hit each code once. The keys are made
    // before the loop to keep their formatting out of the timing, and the fixed seed repeats the
    // same sequence on each run.
    for (int i = 0; i < kRows; ++i) keys.emplace_back(CodeOf(int(rng() % kRows)));
    DBSERVER t(table, true);
    t.SetIndex(FILESPEC(ScanIndex()));
    t.SetOrder(1);
    for (auto _ : state) {
        long found = 0;
        // A hit adds 1 and a miss 0, so a single missing key leaves found below kRows.
        for (const auto& k : keys) found += t.Seek(k);
        if (found != kRows) state.SkipWithError("key not found");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Seek100kOn100kKeys)->Unit(benchmark::kMillisecond);

void BM_Reindex100k(benchmark::State& state) {
    const std::string& table = ScanTable();
    // Opened exclusively and once. The rows do not change between rounds, so each rebuild does the
    // same work.
    DBSERVER t(table, false);
    t.SetIndex(FILESPEC(ScanIndex()));
    for (auto _ : state)
        if (!t.Reindex()) state.SkipWithError("reindex failed");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Reindex100k)->Unit(benchmark::kMillisecond);

void BM_AppendDelimited100k(benchmark::State& state) {
    const std::string csv = PathOf("import.csv"), table = PathOf("RFILE.DBF");
    {
        // The inner scope closes the stream, and so flushes the file, before the first import
        // reads it. Row 1 becomes 01/2/2024,"NAME 1",1.50.
        std::ofstream out(csv);
        for (int i = 1; i <= kRows; ++i)
            out << "01/" << (1 + i % 28) << "/2024,\"NAME " << i << "\"," << i % 1000 << ".50\r\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        // The table is made anew each round because the check below compares the whole record
        // count with kRows.
        DBSERVER::Create(table, {{"DTE", 'C', 10, 0}, {"NAME", 'C', 10, 0}, {"AMOUNT", 'C', 10, 0}}, &error);
        state.ResumeTiming();
        DBSERVER t(table, true);
        if (!t.AppendDelimited(csv, ",") || t.RecCount() != kRows) state.SkipWithError("import failed");
        t.Close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AppendDelimited100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rdd::bench
