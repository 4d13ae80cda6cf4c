/*
 * Makes the scratch folder, the row values and the ready-made table that the benchmarks work on.
 * Row values are computed from the row number alone, so a table built twice holds the same data.
 * The folder and the scan table are function-local statics: the first request does the work, later
 * ones return the stored path. Asking for any path therefore creates the folder, and asking for
 * the index builds the table first.
 */
#include "rdd_bench_data.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rdd::bench {

const std::string& Folder() {
    static const std::string folder = [] {
        // A writable array, because mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/rdd_bench_XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        std::string f = tmpl;
        // atexit takes a plain function pointer, so its lambda cannot capture f and reads this
        // static instead. Being constructed before the handler is registered, the string is
        // destroyed only after the handler has run.
        static std::string removeAtExit = f;
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return f;
    }();
    return folder;
}

std::string PathOf(const std::string& file) { return Folder() + "/" + file; }

const std::vector<DbField>& EtchFields() {
    static const std::vector<DbField> fields = {
        {"DLR_ID", 'N', 5, 0},   {"ETCH_ID", 'C', 5, 0},  {"APP_DTE", 'D', 8, 0},
        {"FNAME", 'C', 20, 0},   {"LNAME", 'C', 25, 0},   {"VIN", 'C', 6, 0},
        {"ETCH_CDE", 'C', 20, 0}, {"E_STATUS", 'C', 1, 0}, {"AMT_DUE", 'N', 8, 2},
        {"COMM_PD", 'L', 1, 0},  {"TERM", 'N', 1, 0}};
    return fields;
}

std::string CodeOf(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "EC%08d", i);
    return buf;
}

RowValues Values(int i) {
    char vin[8];
    // Scatters the numbers: row 3 gives 3 * 7919 = 23757, padded to "023757". At row kRows the
    // product is 791,900,000, which still fits an int.
    std::snprintf(vin, sizeof vin, "%06d", (i * 7919) % 1000000);
    return {i % 1000,
            "A" + std::to_string(i % 100),
            "A" + std::to_string(i % 100) + "_2292024",
            "CUSTOMER" + std::to_string((i * 31) % kRows),
            vin,
            CodeOf((i * 7) % kRows),
            rt::Date::FromYmd(2024, 1 + i % 12, 1 + i % 28),
            (i % 100000) / 100.0,
            i % 10};
}

void MakeEmpty(const std::string& path) {
    std::string error;
    if (!DBSERVER::Create(path, EtchFields(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
}

void PutRow(DBSERVER& t, int i, bool all) {
    RowValues v = Values(i);
    t.FieldPut("DLR_ID", rt::Value(v.dealer));
    t.FieldPut("ETCH_ID", rt::Value(v.account));
    t.FieldPut("APP_DTE", rt::Value(v.date));
    t.FieldPut("FNAME", rt::Value(v.fname));
    t.FieldPut("LNAME", rt::Value(v.lname));
    t.FieldPut("VIN", rt::Value(v.vin));
    t.FieldPut("ETCH_CDE", rt::Value(v.code));
    t.FieldPut("E_STATUS", rt::Value("A"));
    t.FieldPut("AMT_DUE", rt::Value::Decimal(v.amount, 2));
    if (all) t.FieldPut("COMM_PD", rt::Value(false));
    t.FieldPut("TERM", rt::Value(v.term));
}

const std::string& ScanTable() {
    static const std::string path = [] {
        std::string p = PathOf("SCAN.DBF");
        MakeEmpty(p);
        DBSERVER t(p, false);
        for (int i = 1; i <= kRows; ++i) {
            t.Append();
            PutRow(t, i, true);
        }
        // Indexed after the rows are in, so the keys are gathered in one build and not at each
        // append.
        t.CreateIndex(FILESPEC(PathOf("SCANCODE.NTX")), "ETCH_CDE");
        t.Close();
        return p;
    }();
    return path;
}

const std::string& ScanIndex() {
    // The comma operator runs ScanTable() for its effect and drops the result; without it the path
    // could name an index that does not exist yet.
    static const std::string path = (ScanTable(), PathOf("SCANCODE.NTX"));
    return path;
}

}  // namespace rdd::bench
