// The same plain append and full scan done with Debian's shapelib, in the
// same run, so that the ratios to the table server show.
#include "rdd_bench_data.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

namespace rdd::bench {
namespace {

void BM_ShapelibPlainAppend100k(benchmark::State& state) {
    const std::string table = PathOf("SHPAPPEND.DBF");
    for (auto _ : state) {
        state.PauseTiming();
        // The table server creates the file, so shapelib fills the same layout as the server's own
        // append, and fields can be addressed below by their position in EtchFields().
        MakeEmpty(table);
        state.ResumeTiming();
        DBFHandle h = DBFOpen(table.c_str(), "r+b");
        if (!h) {
            state.SkipWithError("shapelib cannot open the table");
            // SkipWithError only marks the run as failed; the break is what keeps the null handle
            // from being used.
            break;
        }
        for (int i = 1; i <= kRows; ++i) {
            RowValues v = Values(i);
            // Shapelib counts records from 0 while the row values count from 1. Writing to the
            // record just past the last one appends it.
            const int row = i - 1;
            std::string date = v.date.ToDbf();
            DBFWriteIntegerAttribute(h, row, 0, v.dealer);
            DBFWriteStringAttribute(h, row, 1, v.account.c_str());
            DBFWriteStringAttribute(h, row, 2, date.c_str());
            DBFWriteStringAttribute(h, row, 3, v.fname.c_str());
            DBFWriteStringAttribute(h, row, 4, v.lname.c_str());
            DBFWriteStringAttribute(h, row, 5, v.vin.c_str());
            DBFWriteStringAttribute(h, row, 6, v.code.c_str());
            DBFWriteStringAttribute(h, row, 7, "A");
            DBFWriteDoubleAttribute(h, row, 8, v.amount);
            // Position 9, COMM_PD, is passed over, as PutRow does without `all`, so both appends
            // write ten fields.
            DBFWriteIntegerAttribute(h, row, 10, v.term);
        }
        // Closing writes out what shapelib still holds in memory, so it belongs inside the timing.
        DBFClose(h);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ShapelibPlainAppend100k)->Unit(benchmark::kMillisecond);

void BM_ShapelibScan100k(benchmark::State& state) {
    const std::string& table = ScanTable();
    for (auto _ : state) {
        DBFHandle h = DBFOpen(table.c_str(), "rb");
        if (!h) {
            state.SkipWithError("shapelib cannot open the table");
            break;
        }
        const int rows = DBFGetRecordCount(h);
        for (int row = 0; row < rows; ++row) {
            // Shapelib hands out deleted records like others, so the deletion mark takes a call of
            // its own.
            benchmark::DoNotOptimize(DBFIsRecordDeleted(h, row));
            benchmark::DoNotOptimize(DBFReadIntegerAttribute(h, row, 0));
            // The date in position 2 is read as text along with the character fields; the others
            // go through the call for their type.
            for (int f : {1, 2, 3, 4, 5, 6, 7}) benchmark::DoNotOptimize(DBFReadStringAttribute(h, row, f));
            benchmark::DoNotOptimize(DBFReadDoubleAttribute(h, row, 8));
            benchmark::DoNotOptimize(DBFReadLogicalAttribute(h, row, 9));
            benchmark::DoNotOptimize(DBFReadIntegerAttribute(h, row, 10));
        }
        DBFClose(h);
        if (rows != kRows) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ShapelibScan100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rdd::bench
