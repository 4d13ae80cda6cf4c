// The dealer table's layout with 100,000 rows and its dealer-number index:
// shared appends, building and rebuilding the index, seeks and ordered scans
// (shared and exclusive), and one whole save.
#include "rdd_bench_data.h"

#include <benchmark/benchmark.h>

#include <random>

namespace rdd::bench {
namespace {

const std::vector<DbField>& NameFields() {
    static const std::vector<DbField> fields = {
        {"ID_NO", 'N', 5, 0},   {"NAME", 'C', 35, 0},    {"ADDRESS", 'C', 30, 0}, {"CSZ", 'C', 30, 0},
        {"PHONE", 'C', 12, 0},  {"IAS", 'C', 10, 0},     {"USETCH", 'C', 10, 0},  {"USMAINT", 'C', 10, 0},
        {"CNA", 'C', 10, 0},    {"ETCH_ID", 'C', 10, 0}};
    return fields;
}

// Dealer numbers spread over the file: row i holds dealer (i * 7919) mod
// 100,000, so that the index order visits the rows out of file order.
int DealerOf(int i) { return int((long(i) * 7919) % kRows); }

void MakeNameEmpty(const std::string& path) {
    std::string error;
    if (!DBSERVER::Create(path, NameFields(), &error)) std::abort();
}

// Only ID_NO is scattered; the numbered texts carry i itself, so they tell the row's place in the
// file. Row 3 gets ID_NO 23757 and NAME "DEALER 3".
void PutDealer(DBSERVER& t, int i) {
    const std::string n = std::to_string(i);
    t.FieldPut("ID_NO", rt::Value(DealerOf(i)));
    t.FieldPut("NAME", rt::Value("DEALER " + n));
    t.FieldPut("ADDRESS", rt::Value(n + " MAIN STREET"));
    t.FieldPut("CSZ", rt::Value("SPRINGFIELD IL 62701"));
    t.FieldPut("PHONE", rt::Value("217-555-0100"));
    t.FieldPut("IAS", rt::Value("I" + n));
    t.FieldPut("USETCH", rt::Value("E" + n));
    t.FieldPut("USMAINT", rt::Value("M" + n));
    t.FieldPut("CNA", rt::Value("C" + n));
    t.FieldPut("ETCH_ID", rt::Value("X" + n));
}

// "NAME.DBF" with kRows rows and "ID_NO.NTX" on ID_NO, made once.
const std::string& NameTable() {
    static const std::string path = [] {
        std::string p = PathOf("NAME.DBF");
        MakeNameEmpty(p);
        DBSERVER t(p, false);
        // Running over exactly kRows rows gives each dealer number from 0 to 99,999 once, since
        // 7919 and 100,000 share no factor; row 100,000 holds dealer 0. The seek benchmarks rely
        // on this to find every key they draw.
        for (int i = 1; i <= kRows; ++i) {
            t.Append();
            PutDealer(t, i);
        }
        t.CreateIndex(FILESPEC(PathOf("ID_NO.NTX")), "ID_NO");
        t.Close();
        return p;
    }();
    return path;
}

// The first call also builds the table and its index, so callers open before their timed loop. The
// returned server has the dealer index in control, which makes seeks and skips go by ID_NO.
std::unique_ptr<DBSERVER> OpenName(bool shared) {
    auto t = std::make_unique<DBSERVER>(NameTable(), shared);
    t->SetIndex(FILESPEC(PathOf("ID_NO.NTX")));
    t->SetOrder(1);
    return t;
}

void BM_NameSharedAppend100k(benchmark::State& state) {
    const std::string table = PathOf("NAMEAPP.DBF");
    for (auto _ : state) {
        state.PauseTiming();
        MakeNameEmpty(table);
        {
            // Table and index are both remade each round with the clock stopped. The block ends
            // this exclusive open before the shared one begins.
            DBSERVER t(table, false);
            t.CreateIndex(FILESPEC(PathOf("NAMEAPP.NTX")), "ID_NO");
        }
        state.ResumeTiming();
        DBSERVER t(table, true);
        // Attached before the first append, so keeping the index up to date is part of the
        // measured work, unlike in NameTable(), which indexes after filling.
        t.SetIndex(FILESPEC(PathOf("NAMEAPP.NTX")));
        for (int i = 1; i <= kRows; ++i) {
            t.Append();
            PutDealer(t, i);
        }
        t.Commit();
        t.Close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_NameSharedAppend100k)->Unit(benchmark::kMillisecond);

void BM_NameCreateIndex100k(benchmark::State& state) {
    DBSERVER t(NameTable(), false);
    // Builds into a file of its own, leaving alone the ID_NO.NTX that the other benchmarks attach.
    // Each round uses the same name again.
    for (auto _ : state)
        if (!t.CreateIndex(FILESPEC(PathOf("NAMENEW.NTX")), "ID_NO")) state.SkipWithError("index not made");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_NameCreateIndex100k)->Unit(benchmark::kMillisecond);

void BM_NameReindex100k(benchmark::State& state) {
    // The rows stay in their scattered file order, so every rebuild has the keys to put in order
    // again.
    auto t = OpenName(false);
    for (auto _ : state)
        if (!t->Reindex()) state.SkipWithError("reindex failed");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_NameReindex100k)->Unit(benchmark::kMillisecond);

void NameSeeks(benchmark::State& state, bool shared) {
    std::vector<rt::Value> keys;
    std::mt19937 rng(13);
    // Keys are numbers, as ID_NO is a numeric field, and lie in 0 to 99,999, the range the table
    // covers in full. Repeats may occur and count as hits each time.
    for (int i = 0; i < kRows; ++i) keys.emplace_back(int(rng() % kRows));
    auto t = OpenName(shared);
    for (auto _ : state) {
        long found = 0;
        for (const auto& k : keys) {
            found += t->Seek(k);
            // Reading a field at each hit makes the figure cover fetching the row as well as
            // finding its key.
            benchmark::DoNotOptimize(t->FieldGet("NAME"));
        }
        if (found != kRows) state.SkipWithError("key not found");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_NameSeekExclusive100k(benchmark::State& state) { NameSeeks(state, false); }
void BM_NameSeekShared100k(benchmark::State& state) { NameSeeks(state, true); }
BENCHMARK(BM_NameSeekExclusive100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSeekShared100k)->Unit(benchmark::kMillisecond);

void NameOrderedScan(benchmark::State& state, bool shared) {
    auto t = OpenName(shared);
    for (auto _ : state) {
        long rows = 0;
        // Starts at the lowest dealer number and follows the index, not the file. Dealer 0 is in
        // row 100,000, dealer 1 in row 17,679 and dealer 2 in row 35,358, so neighbouring keys lie
        // far apart and the scan keeps jumping through the table.
        for (t->GoTop(); !t->Eof(); t->SkipNext()) {
            benchmark::DoNotOptimize(t->FieldGet("ID_NO"));
            benchmark::DoNotOptimize(t->FieldGet("NAME"));
            ++rows;
        }
        // A broken or incomplete index would show here as a wrong row count.
        if (rows != kRows) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_NameOrderedScanExclusive100k(benchmark::State& state) { NameOrderedScan(state, false); }
void BM_NameOrderedScanShared100k(benchmark::State& state) { NameOrderedScan(state, true); }
BENCHMARK(BM_NameOrderedScanExclusive100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameOrderedScanShared100k)->Unit(benchmark::kMillisecond);

// One save: open shared with the index, append, lock, ten fields, commit, close.
void BM_NameSave(benchmark::State& state) {
    const std::string table = PathOf("NAMESAVE.DBF");
    // Emptied once per run; the table and its index then grow by one row with each save, and the
    // open, commit and close are all paid for again.
    MakeNameEmpty(table);
    {
        DBSERVER t(table, false);
        t.CreateIndex(FILESPEC(PathOf("NAMESAVE.NTX")), "ID_NO");
    }
    int i = 0;
    for (auto _ : state) {
        DBSERVER t(table, true);
        t.SetIndex(FILESPEC(PathOf("NAMESAVE.NTX")));
        t.Append();
        t.RLock();
        // The increment comes first, then the remainder: saves 1 to 99,999 use their own number
        // and save 100,000 uses 0. After that the dealer numbers repeat, so the index then takes
        // duplicate keys.
        PutDealer(t, ++i % kRows);
        t.Commit();
        t.Close();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NameSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rdd::bench
