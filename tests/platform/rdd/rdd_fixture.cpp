/*
 * Gives each table test a temporary working folder and the means to fill, walk and compare tables
 * in it. SetUp makes the folder current, so the relative file names passed to Make, ReadBytes and
 * WriteBytes land there, and TearDown removes it with everything inside. MakeEtch goes through
 * Make, which creates the file and then reopens it to append rows.
 */
#include "rdd_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rdd::testing {

std::vector<DbField> EtchFields() {
    return {{"DLR_ID", 'N', 5, 0},   {"ETCH_ID", 'C', 5, 0},  {"APP_DTE", 'D', 8, 0},
            {"FNAME", 'C', 20, 0},   {"LNAME", 'C', 25, 0},   {"VIN", 'C', 6, 0},
            {"ETCH_CDE", 'C', 20, 0}, {"E_STATUS", 'C', 1, 0}, {"AMT_DUE", 'N', 8, 2},
            {"COMM_PD", 'L', 1, 0},  {"TERM", 'N', 1, 0}};
}

std::string Code(int i) {
    char buf[32];
    // The width is a minimum: 123456 gives "CODE123456", which sorts before "CODE99999" as text.
    std::snprintf(buf, sizeof buf, "CODE%05d", i);
    return buf;
}

// A walk that meets more rows than the table has, twice over, does not end.
std::vector<long> Forward(DBSERVER& t) {
    std::vector<long> seen;
    // With 3 rows the limit is 8: an endless walk stops at 9 entries, one too many for the check
    // below.
    const size_t most = 2 * size_t(t.RecCount()) + 2;
    for (t.GoTop(); !t.Eof() && seen.size() <= most; t.SkipNext()) seen.push_back(t.RecNo());
    EXPECT_LE(seen.size(), most) << "the walk does not end";
    return seen;
}

std::vector<long> Backward(DBSERVER& t) {
    std::vector<long> seen;
    const size_t most = 2 * size_t(t.RecCount()) + 2;
    for (t.GoBottom(); !t.Bof() && seen.size() <= most; t.SkipPrevious()) seen.push_back(t.RecNo());
    EXPECT_LE(seen.size(), most) << "the walk does not end";
    return seen;
}

void TableDir::SetUp() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/rdd_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    rt::settings().deleted = false;
    rt::settings().exclusive = false;
}

void TableDir::TearDown() {
    // Leave the folder before removing it, or the process would be left in a deleted directory.
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(dir_);
}

void TableDir::Make(const std::string& file, const std::vector<DbField>& fields, int rows,
                    const std::function<void(DBSERVER&, int)>& fill) {
    std::string error;
    ASSERT_TRUE(DBSERVER::Create(file, fields, &error)) << error;
    if (rows == 0) return;
    DBSERVER t(file, false);
    // A failed ASSERT returns from Make alone; the calling test runs on unless it checks for fatal
    // failures.
    ASSERT_EQ(t.Status(), nullptr) << t.Status()->Description();
    for (int i = 1; i <= rows; ++i) {
        ASSERT_TRUE(t.Append());
        if (fill) fill(t, i);
    }
    ASSERT_TRUE(t.Commit());
}

void TableDir::MakeEtch(int rows) {
    Make("ETCH.DBF", EtchFields(), rows, [](DBSERVER& t, int i) {
        t.FieldPut("DLR_ID", rt::Value(i));
        t.FieldPut("LNAME", rt::Value("NAME" + std::to_string(i)));
        t.FieldPut("ETCH_CDE", rt::Value(Code(i)));
    });
}

std::string TableDir::ReadBytes(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TableDir::WriteBytes(const std::string& file, const std::string& bytes) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace rdd::testing
