// Tables written by another DBF tool (Debian's python3-dbf), with the fields
// in another physical order and one field more, open through their classes
// and are read and written by field name; the tool's empty tables read in
// python3-dbfread with exactly their classes' fields.
#include "expected_tables.h"
#include "table_folder.h"

#include "tables/tables.h"

#include "rdd/dbserver.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace tables::testing {
namespace {

// Runs a python program with Debian's interpreter; its output.
std::string RunPython(const std::string& program) {
    {
        std::ofstream("script.py") << program;
    }
    FILE* pipe = popen("/usr/bin/python3 script.py 2>&1", "r");
    std::string out;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
}

// The value field k of a table holds before (`round` 0) and after (1) the class writes it.
rt::Value ValueOf(const ExpectedField& f, int k, int round) {
    switch (f.type) {
        case 'C': return std::string(1, static_cast<char>(round ? 'W' : 'V')) + std::string(f.length > 1 ? 1 : 0, static_cast<char>('a' + k));
        case 'N': return f.decimals ? rt::Value::Decimal(k + 1 + 0.5 + round, 2) : rt::Value(k % 8 + 1 + round);
        case 'D': return rt::Date::FromYmd(2021, 1 + round, k + 1);
        default: return round == 0;
    }
}

std::string PythonLiteral(const rt::Value& v) {
    if (v.IsText()) return "'" + v.AsText() + "'";
    if (v.IsDate()) return "datetime.date(" + std::to_string(v.AsDate().Year()) + "," +
                           std::to_string(v.AsDate().Month()) + "," + std::to_string(v.AsDate().Day()) + ")";
    if (v.IsLogic()) return v.AsLogic() ? "True" : "False";
    return v.ToString();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// As the python side prints it: text trimmed, numbers with two decimals,
// dates as YYYY-MM-DD, logicals T or F.
std::string Shown(const rt::Value& v) {
    char buf[64];
    if (v.IsText()) return rt::RTrim(v.AsText());
    if (v.IsNumber()) return (std::snprintf(buf, sizeof buf, "%.2f", v.AsNumber()), buf);
    if (v.IsDate()) return (std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", v.AsDate().Year(), v.AsDate().Month(), v.AsDate().Day()), buf);
    return v.AsLogic() ? "T" : "F";
}

const char* kReadBack = R"(
import dbf
for name in NAMES:
    t = dbf.Table(name)
    t.open()
    r = t[0]
    for f in dbf.field_names(t):
        v = r[f]
        if isinstance(v, bool): s = 'T' if v else 'F'
        elif isinstance(v, (int, float)): s = '%.2f' % v
        elif hasattr(v, 'isoformat'): s = v.isoformat()
        else: s = str(v).rstrip()
        print('%s|%s|%s' % (name, f.upper(), s))
    t.close()
)";

TEST(ForeignTables, OpenThroughTheirClassesAndReadAndWriteByName) {
    TableFolder folder;
    // Every table, its fields reversed and an extra one first, with one row.
    std::string make = "import dbf, datetime\n";
    std::string names = "NAMES = [";
    for (const ExpectedTable& t : ExpectedTables()) {
        std::string specs = "XTRA C(4)", row = "'xtra': 'keep'";
        for (int k = static_cast<int>(t.fields.size()) - 1; k >= 0; --k) {
            const ExpectedField& f = t.fields[k];
            specs += "; " + f.dbfName + " " + f.type;
            if (f.type == 'C' || f.type == 'N')
                specs += "(" + std::to_string(f.length) + (f.type == 'N' ? "," + std::to_string(f.decimals) : "") + ")";
            row += ", '" + Lower(f.dbfName) + "': " + PythonLiteral(ValueOf(f, k, 0));
        }
        make += "t = dbf.Table('" + t.fileName + "', '" + specs + "', dbf_type='db3')\n"
                "t.open(mode=dbf.READ_WRITE)\nt.append({" + row + "})\nt.close()\n";
        names += "'" + t.fileName + "', ";
    }
    names += "]\n";
    ASSERT_EQ(RunPython(make), "");

    for (const ExpectedTable& t : ExpectedTables()) {
        auto table = MakeTable(t.className);
        ASSERT_EQ(table->Status(), nullptr) << t.className << ": " << table->Status()->Description();
        ASSERT_EQ(table->FCount(), static_cast<int>(t.fields.size()) + 1);
        ASSERT_EQ(table->RecNo(), 1);
        for (size_t k = 0; k < t.fields.size(); ++k) {
            const ExpectedField& f = t.fields[k];
            EXPECT_EQ(Shown(table->FieldGet(f.symbol)), Shown(ValueOf(f, static_cast<int>(k), 0)))
                << t.className << "." << f.symbol;
            EXPECT_TRUE(table->FieldPut(f.symbol, ValueOf(f, static_cast<int>(k), 1))) << t.className << "." << f.symbol;
        }
        ASSERT_TRUE(table->Commit());
    }

    // Read back by the other tool: every written field, and the extra one kept.
    std::istringstream lines(RunPython(names + kReadBack));
    std::map<std::string, std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        const auto bar = line.rfind('|');
        seen[line.substr(0, bar)] = line.substr(bar + 1);
    }
    for (const ExpectedTable& t : ExpectedTables()) {
        EXPECT_EQ(seen[t.fileName + "|XTRA"], "keep") << t.fileName;
        for (size_t k = 0; k < t.fields.size(); ++k) {
            const ExpectedField& f = t.fields[k];
            EXPECT_EQ(seen[t.fileName + "|" + f.dbfName], Shown(ValueOf(f, static_cast<int>(k), 1)))
                << t.fileName << "." << f.dbfName;
        }
    }
}

TEST(ForeignTables, ToolTablesReadInDbfreadWithTheirClassesFields) {
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    std::string program = "import dbfread\nfor name in [";
    for (const ExpectedTable& t : ExpectedTables()) program += "'" + t.fileName + "', ";
    program += R"(]:
    t = dbfread.DBF(name)
    print(name, len(list(t)), ' '.join('%s:%s:%d:%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))
)";
    std::istringstream lines(RunPython(program));
    for (const ExpectedTable& t : ExpectedTables()) {
        std::string want = t.fileName + " " + (t.className == "ID_NUM" ? "1" : "0");
        for (const ExpectedField& f : t.fields)
            want += " " + f.dbfName + ":" + f.type + ":" +
                    std::to_string(f.length) + ":" + std::to_string(f.decimals);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << t.fileName;
        EXPECT_EQ(line, want);
    }
}

}  // namespace
}  // namespace tables::testing
