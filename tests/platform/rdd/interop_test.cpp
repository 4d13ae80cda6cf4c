// Tables shared with other DBF tools: what the server writes, Debian's
// python3-dbfread reads value for value; what python3-dbf writes, the server
// opens and reads.
#include "python_run.h"
#include "rdd_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace rdd::testing {
namespace {

// Trailing blanks go first, so a value padded to its field's width and the same value unpadded
// give one text. Hex digits also keep tabs, line ends and bytes above 0x7F out of the
// tab-separated files. "A1   " becomes "4131".
std::string Hex(std::string_view text) {
    std::string t = rt::RTrim(text), out;
    char buf[3];
    // The bytes are taken as unsigned: a signed 0xE9 would widen to ffffffe9, and the three-byte
    // buffer would keep just "ff" of it.
    for (unsigned char c : t) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// Turns the digits back into bytes, "4131" into "A1"; the blanks that Hex trimmed do not come
// back. A last digit without a partner is ignored, and std::stoi throws on a pair that is no
// number.
std::string Unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// A value as the expectation files show it (see dbf_expect.py).
std::string Shown(const DbField& f, const rt::Value& v, bool blank) {
    // The caller has to say that nothing was put into the field, as the value read cannot: a logic
    // value, for one, would be shown as "F" or "T", never as empty.
    if (blank) return "";
    switch (f.type) {
        case 'C': return Hex(v.AsText());
        case 'D': return v.AsDate().IsEmpty() ? "" : v.AsDate().ToDbf();
        case 'L': return v.AsLogic() ? "T" : "F";
        // Numbers are compared as text, so they are first brought to the decimals of the field,
        // whatever number of decimals the value itself was made with.
        default: return rt::Value::Decimal(v.AsNumber(), f.decimals).ToString();
    }
}

struct Expected {
    std::vector<std::pair<std::string, char>> fields;
    // The deleted mark, then one shown text per field in the order of `fields`.
    std::vector<std::pair<bool, std::vector<std::string>>> rows;
};

// Takes tab-separated lines: one FIELDS line with NAME:TYPE parts, and row lines with a tag, a
// deleted mark and the values. FIELDS has to come before the rows, as its count sets their width.
// A file that cannot be opened gives an empty result, so callers check the number of rows.
Expected ReadExpected(const std::string& path) {
    Expected e;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> parts;
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, '\t')) parts.push_back(part);
        // std::getline yields no part after a final tab: "ROW, 0, x" with a tab at the end gives
        // three parts, though the last field is there and empty.
        if (line.back() == '\t') parts.push_back("");
        if (parts[0] == "FIELDS") {
            for (size_t i = 1; i < parts.size(); ++i)
                e.fields.emplace_back(parts[i].substr(0, parts[i].find(':')), parts[i].back());
        } else {
            e.rows.emplace_back(parts[1] == "1", std::vector<std::string>(parts.begin() + 2, parts.end()));
            // Gives each row one text per field, so that a loop over the fields can index any row.
            e.rows.back().second.resize(e.fields.size());
        }
    }
    return e;
}

void WriteExpected(const std::string& path, const Expected& e) {
    // The stream closes on return, so the file is complete before a Python script is started on
    // it.
    std::ofstream out(path);
    out << "FIELDS";
    for (const auto& [name, type] : e.fields) out << '\t' << name << ':' << type;
    out << '\n';
    for (const auto& [deleted, values] : e.rows) {
        out << "ROW\t" << (deleted ? 1 : 0);
        for (const auto& v : values) out << '\t' << v;
        out << '\n';
    }
}

class Interop : public TableDir {};

TEST_F(Interop, TablesWrittenHereReadValueForValueByDbfread) {
    const auto fields = EtchFields();
    Make("ETCH.DBF", fields);
    struct Row { bool deleted; std::vector<rt::Value> values; };
    const rt::Value none;
    // In turn: ordinary values with bytes above 0x7F, a deleted row with values at or over the
    // limits of their fields, a row with nothing put, and one of empty, blank and zero values.
    // Each has one value per field, in the order of EtchFields.
    std::vector<Row> rows = {
        {false, {rt::Value(1), rt::Value("A1"), rt::Value(rt::Date::FromYmd(2024, 2, 29)), rt::Value("A1_2292024"),
                 rt::Value("Jos\xE9 M\xFCller"), rt::Value("1HGCM8"), rt::Value("\x80\x93 \x93quoted\x94 \"x\""),
                 rt::Value("A"), rt::Value::Decimal(125.5, 2), rt::Value(false), rt::Value(3)}},
        {true, {rt::Value(99999), rt::Value("TOOLONGACCOUNT"), rt::Value(rt::Date::FromYmd(1900, 1, 1)),
                rt::Value(std::string(30, 'F')), rt::Value("DELETED"), rt::Value("V"), rt::Value("C"),
                rt::Value("Z"), rt::Value::Decimal(-9999.99, 2), rt::Value(true), rt::Value(9)}},
        {false, {none, none, none, none, none, none, none, none, none, none, none}},  // appended only
        {false, {rt::Value(0), rt::Value(""), rt::Value(rt::Date()), rt::Value(" lead"), rt::Value("trail   "),
                 rt::Value(""), rt::Value(""), rt::Value(" "), rt::Value::Decimal(0.005, 3), rt::Value(true),
                 rt::Value(0)}},
    };
    Expected want;
    {
        // The object lives in this block alone, so it is gone before Python opens the file.
        DBSERVER t("ETCH");
        for (const Row& r : rows) {
            ASSERT_TRUE(t.Append());
            std::vector<std::string> shown;
            for (size_t i = 0; i < fields.size(); ++i) {
                bool blank = r.values[i].IsNil();
                if (!blank) {
                    ASSERT_TRUE(t.FieldPut(fields[i].name, r.values[i])) << fields[i].name;
                }
                // The expectation comes from the field and not from r.values, because the field
                // may cut or round what was put: "TOOLONGACCOUNT" is expected back as "TOOLO".
                shown.push_back(Shown(fields[i], t.FieldGet(fields[i].name), blank));
            }
            if (r.deleted) {
                ASSERT_TRUE(t.Delete());
            }
            want.rows.emplace_back(r.deleted, shown);
        }
        ASSERT_TRUE(t.Commit());
    }
    // Independent of the server's reading: the texts as written, cut to their fields.
    EXPECT_EQ(want.rows[1].second[1], Hex("TOOLO"));
    EXPECT_EQ(want.rows[3].second[8], "0.01");
    for (const auto& f : fields) want.fields.emplace_back(f.name, f.type);
    WriteExpected("expected.txt", want);
    std::string output;
    EXPECT_EQ(RunPython("dbfread_check.py", Dir() + "/ETCH.DBF " + Dir() + "/expected.txt", &output), 0) << output;
}

TEST_F(Interop, TablesWrittenByPythonDbfOpenAndReadHere) {
    std::string output;
    // The script makes both the table and the expectation. The name is Etch.dbf here and ETCH at
    // the open below, so the open must find the file whatever its case.
    ASSERT_EQ(RunPython("dbf_write.py", Dir() + "/Etch.dbf " + Dir() + "/expected.txt", &output), 0) << output;
    Expected want = ReadExpected("expected.txt");
    ASSERT_EQ(want.rows.size(), 4u);
    DBSERVER t("ETCH");  // fields in another order, one the etch table lacks
    ASSERT_EQ(t.Status(), nullptr) << t.Status()->Description();
    ASSERT_EQ(t.RecCount(), 4);
    for (const auto& [deleted, values] : want.rows) {
        ASSERT_FALSE(t.Eof());
        EXPECT_EQ(t.Deleted(), deleted) << t.RecNo();
        for (size_t i = 0; i < want.fields.size(); ++i) {
            const auto& [name, type] = want.fields[i];
            // Fields are looked up by name because their order differs from the etch table's.
            // FieldPos counts from 1 and Fields() from 0.
            DbField f = t.Fields()[t.FieldPos(name) - 1];
            EXPECT_EQ(Shown(f, t.FieldGet(name), false), values[i]) << name << " of row " << t.RecNo();
        }
        t.SkipNext();
    }
    EXPECT_EQ(Unhex(want.rows[2].second[3]).substr(0, 2), "\x80 ");  // the euro sign as its 1252 byte

    // Rows written here into that file stay readable for dbfread.
    t.GoTo(3);
    ASSERT_TRUE(t.FieldPut("LNAME", rt::Value("CHANGED \xC4")));
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.FieldPut("DLR_ID", rt::Value(42)));
    ASSERT_TRUE(t.FieldPut("APP_DTE", rt::Value(rt::Date::FromYmd(2001, 9, 30))));
    ASSERT_TRUE(t.Commit());
    t.Close();
    // Row 3 is rows[2]. The value indexes follow the FIELDS line: 3 is LNAME, 4 is APP_DTE and 6
    // is DLR_ID.
    want.rows[2].second[3] = Hex("CHANGED \xC4");
    // Fields that were not put in the new row must read as empty, so all texts start that way.
    std::vector<std::string> added(want.fields.size());
    added[4] = "20010930";
    added[6] = "42";
    want.rows.emplace_back(false, added);
    WriteExpected("expected2.txt", want);
    output.clear();
    EXPECT_EQ(RunPython("dbfread_check.py", Dir() + "/Etch.dbf " + Dir() + "/expected2.txt", &output), 0) << output;
}

}  // namespace
}  // namespace rdd::testing
