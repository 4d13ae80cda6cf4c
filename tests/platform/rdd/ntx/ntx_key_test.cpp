// Key expressions: parsing against a field list, keys of record buffers,
// seek keys from values.
#include "rdd/ntx/ntx_key.h"
#include "rdd/ntx/ntx_numkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace rdd::ntx {
namespace {

// The etch table's fields, in file order.
const std::vector<DbField> kEtch = {
    {"DLR_ID", 'N', 5, 0},   {"ETCH_ID", 'C', 5, 0}, {"APP_DTE", 'D', 8, 0}, {"FNAME", 'C', 20, 0},
    {"LNAME", 'C', 25, 0},   {"VIN", 'C', 6, 0},     {"ETCH_CDE", 'C', 20, 0}, {"E_STATUS", 'C', 1, 0},
    {"AMT_DUE", 'N', 8, 2},  {"COMM_PD", 'L', 1, 0}, {"TERM", 'N', 1, 0},
};

// A record buffer as the DBF file stores it: the deleted flag, then the
// fields' stored texts.
std::string Record(const std::vector<std::string>& values) {
    std::string r = " ";
    for (size_t i = 0; i < kEtch.size(); ++i) {
        std::string v = i < values.size() ? values[i] : "";
        v.resize(static_cast<size_t>(kEtch[i].length), ' ');
        r += v;
    }
    return r;
}

KeyExpression MustParse(std::string_view expr) {
    std::string error;
    auto k = KeyExpression::Parse(expr, kEtch, &error);
    EXPECT_TRUE(k.has_value()) << error;
    return k.value_or(KeyExpression());
}

struct EvalCase {
    const char* expr;
    std::vector<std::string> record;
    std::string key;
};

class KeyEval : public ::testing::TestWithParam<EvalCase> {};

TEST_P(KeyEval, KeyOfRecord) {
    const EvalCase& c = GetParam();
    KeyExpression k = MustParse(c.expr);
    EXPECT_EQ(k.Length(), static_cast<int>(c.key.size()));
    EXPECT_EQ(k.Eval(Record(c.record).c_str()), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Types, KeyEval,
    ::testing::Values(
        EvalCase{"DLR_ID", {"    3"}, "00003"},
        EvalCase{"DLR_ID", {"12345"}, "12345"},
        EvalCase{"DLR_ID", {""}, "00000"},                        // blank number is zero
        EvalCase{"DLR_ID", {"   -3"}, ",,,,)"},                   // negative: digits 92 - d
        EvalCase{"DLR_ID", {"   -0"}, "00000"},                   // minus zero is zero
        EvalCase{"AMT_DUE", {"", "", "", "", "", "", "", "", "   12.50"}, "00012.50"},
        EvalCase{"AMT_DUE", {"", "", "", "", "", "", "", "", "   -1.25"}, ",,,,+.*'"},
        EvalCase{"DLR_ID", {"00042"}, "00042"},                   // stored with leading zeros
        EvalCase{"DLR_ID", {"12 34"}, "00012"},                   // a blank ends the number
        EvalCase{"AMT_DUE", {"", "", "", "", "", "", "", "", "        "}, "00000.00"},
        EvalCase{"AMT_DUE", {"", "", "", "", "", "", "", "", "     .50"}, "00000.50"},
        EvalCase{"AMT_DUE", {"", "", "", "", "", "", "", "", "   12.5 "}, "00012.50"},
        EvalCase{"AMT_DUE", {"", "", "", "", "", "", "", "", "1234.567"}, "01234.56"},  // point out of place
        EvalCase{"ETCH_ID", {"", "AB1"}, "AB1  "},
        EvalCase{"APP_DTE", {"", "", "20240131"}, "20240131"},
        EvalCase{"APP_DTE", {"", "", ""}, "        "},            // empty date: blanks
        EvalCase{"COMM_PD", {"", "", "", "", "", "", "", "", "", "T"}, "T"},
        EvalCase{"COMM_PD", {"", "", "", "", "", "", "", "", "", "y"}, "T"},
        EvalCase{"COMM_PD", {"", "", "", "", "", "", "", "", "", "?"}, "F"},
        EvalCase{"LNAME+VIN", {"", "", "", "", "SMITH", "A12345"}, "SMITH                    A12345"},
        EvalCase{" lname + Vin ", {"", "", "", "", "SMITH", "A12345"}, "SMITH                    A12345"},
        EvalCase{"etch_cde", {"", "", "", "", "", "", "X9"}, "X9                  "}));

TEST(KeyParse, PartsCarryFieldPositions) {
    KeyExpression k = MustParse("LNAME+VIN");
    ASSERT_EQ(k.Parts().size(), 2u);
    EXPECT_EQ(k.Parts()[0].field, 4);
    EXPECT_EQ(k.Parts()[0].offset, 1 + 5 + 5 + 8 + 20);
    EXPECT_EQ(k.Parts()[1].offset, 1 + 5 + 5 + 8 + 20 + 25);
    EXPECT_EQ(k.Length(), 31);
    EXPECT_EQ(k.Text(), "LNAME+VIN");
    EXPECT_EQ(MustParse("AMT_DUE").Decimals(), 2);
    EXPECT_EQ(MustParse("LNAME+VIN").Decimals(), 0);
}

TEST(KeyParse, RefusesWhatIsNotFieldsJoinedByPlus) {
    for (const char* bad : {"", "  ", "NOSUCH", "LNAME+NOSUCH", "LNAME+", "+VIN", "LNAME++VIN", "DLR_ID+TERM",
                            "LNAME+APP_DTE", "UPPER(LNAME)"}) {
        std::string error;
        EXPECT_FALSE(KeyExpression::Parse(bad, kEtch, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::string error;
    KeyExpression::Parse("LNAME+VINX", kEtch, &error);
    EXPECT_NE(error.find("VINX"), std::string::npos) << error;
}

TEST(KeyParse, RefusesKeysLongerThanAPageAllows) {
    std::vector<DbField> wide = {{"A", 'C', 200, 0}, {"B", 'C', 100, 0}};
    EXPECT_TRUE(KeyExpression::Parse("A", wide).has_value());
    EXPECT_FALSE(KeyExpression::Parse("A+B", wide).has_value());
}

struct SeekCase {
    const char* expr;
    rt::Value value;
    std::optional<std::string> key;
};

class KeySeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(KeySeek, SeekKeyOfValue) {
    const SeekCase& c = GetParam();
    EXPECT_EQ(MustParse(c.expr).SeekKey(c.value), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Values, KeySeek,
    ::testing::Values(
        SeekCase{"ETCH_CDE", rt::Value("AB"), std::string("AB")},   // a prefix stays short
        SeekCase{"ETCH_CDE", rt::Value(""), std::string("")},
        SeekCase{"ETCH_ID", rt::Value("ABCDEFGH"), std::string("ABCDE")},  // cut to the key
        SeekCase{"LNAME+VIN", rt::Value("SMITH"), std::string("SMITH")},
        SeekCase{"DLR_ID", rt::Value(3), std::string("00003")},
        SeekCase{"DLR_ID", rt::Value(-3), std::string(",,,,)")},
        SeekCase{"DLR_ID", rt::Value(123456), std::string(":::::")},  // too wide: above every key
        SeekCase{"DLR_ID", rt::Value(-123456), std::string("!!!!!")},
        SeekCase{"AMT_DUE", rt::Value::Decimal(12.5, 1), std::string("00012.50")},
        SeekCase{"AMT_DUE", rt::Value::Decimal(0.004, 3), std::string("00000.00")},
        SeekCase{"APP_DTE", rt::Value(rt::Date::FromYmd(2024, 1, 31)), std::string("20240131")},
        SeekCase{"APP_DTE", rt::Value(rt::Date()), std::string("        ")},
        SeekCase{"COMM_PD", rt::Value(true), std::string("T")},
        // Values of another type than the key's.
        SeekCase{"DLR_ID", rt::Value("3"), std::nullopt},
        SeekCase{"ETCH_CDE", rt::Value(3), std::nullopt},
        SeekCase{"APP_DTE", rt::Value("20240131"), std::nullopt},
        SeekCase{"COMM_PD", rt::Value("T"), std::nullopt},
        SeekCase{"ETCH_CDE", rt::Value(), std::nullopt}));

// Numeric keys sort as their numbers do, across signs and decimals, and a
// stored field and a sought value of the same number give the same key.
TEST(NumericKey, ByteOrderIsNumberOrder) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(-99999, 999999);
    std::vector<double> numbers = {0, -0.01, 0.01, -9999.99, 99999.99};
    for (int i = 0; i < 2000; ++i) numbers.push_back(pick(rng) / 100.0);
    std::sort(numbers.begin(), numbers.end());
    std::string previous;
    for (double n : numbers) {
        std::string key = NumericKeyFromValue(n, 8, 2);
        ASSERT_EQ(key.size(), 8u);
        char stored[16];
        std::snprintf(stored, sizeof stored, "%8.2f", n);
        EXPECT_EQ(NumericKeyFromField(stored, 8, 2), key) << stored;
        EXPECT_LE(previous, key) << n;
        previous = key;
    }
}

// Keys made a column at a time take a short path for plain fields (blanks,
// digits, the point at its place); every field, plain or odd, must get the
// key the general reading of the field gives.
TEST(NumericKey, ColumnOfFieldsGivesTheKeysOfEachField) {
    const std::vector<std::string> odd = {
        "", " ", "0", "7", "00042", "   42", "42   ", "12 34", "-3", "   -3", "-0", " -0.00", "+7", "  + 7",
        "1.5", "  1.5", "   .50", ".", "9.", "1234.567", "12.5 ", "-12.5", "- 12", "--1", "1-", "*****", "*",
        "1e5", "abc", "0x1F", std::string("\0\x01", 2), "\xff\xfe", "99999999", "00000000", "  ,", "#", ":::::", "1?", " ;<=>"};
    // Random fields of bytes a number field may hold, and some it should not.
    const std::string alphabet = std::string("  0123456789.-+*:?A/\xcc\xff") + '\0';
    std::mt19937 rng(11);
    for (int width = 1; width <= 10; ++width) {
        std::vector<std::string> fields;
        for (const std::string& s : odd) {
            // As typed, cut or padded on the right, and right-aligned.
            std::string left = s.substr(0, size_t(width));
            left.resize(size_t(width), ' ');
            fields.push_back(left);
            if (s.size() <= size_t(width)) fields.push_back(std::string(size_t(width) - s.size(), ' ') + s);
        }
        for (int i = 0; i < 400; ++i) {
            std::string f;
            for (int b = 0; b < width; ++b) f += alphabet[rng() % alphabet.size()];
            fields.push_back(f);
        }
        for (int decimals = 0; decimals <= std::min(width, 4); ++decimals) {
            // The fields in rows with bytes before and after them.
            const size_t rowLength = size_t(width) + 5;
            std::string rows;
            for (const std::string& f : fields) rows += "\x01\x02\x03" + f + "\x04\x05";
            std::string keys(fields.size() * size_t(width) + 1, '?');
            NumericKeysInto(rows.data() + 3, rowLength, fields.size(), width, decimals, keys.data(), size_t(width));
            EXPECT_EQ(keys.back(), '?') << "written past the last key";
            for (size_t i = 0; i < fields.size(); ++i)
                ASSERT_EQ(keys.substr(i * size_t(width), size_t(width)), NumericKeyFromField(fields[i], width, decimals))
                    << "field \"" << fields[i] << "\" of width " << width << ", " << decimals << " decimals";
        }
    }
}

// A block of records gives each record's key, for keys of one field of
// each type and of fields joined.
TEST(KeyRows, RowsOfABlockGiveTheKeysOfEachRow) {
    const std::vector<std::vector<std::string>> records = {
        {"    3", "AB1", "20240131", "", "SMITH", "A12345", "X9", "A", "   12.50", "T", "1"},
        {"   -3", "", "", "", "", "", "", "", "   -1.25", "?", " "},
        {"12 34", "Z", "19991231", "", "JONES", "B", "EC00012345", "", "     .50", "y", "9"},
        {"00042", "AB1", "20240131", "", "SMITH", "A12345", "X9", "A", "1234.567", "F", "-"}};
    std::string block;
    for (const auto& r : records) block += Record(r);
    const size_t rowLength = Record({}).size();
    for (const char* expr : {"DLR_ID", "AMT_DUE", "ETCH_ID", "APP_DTE", "COMM_PD", "TERM", "LNAME+VIN", "VIN+ETCH_CDE"}) {
        KeyExpression k = MustParse(expr);
        const size_t width = size_t(k.Length());
        std::string keys(records.size() * width, '?');
        k.EvalRows(block.data(), records.size(), rowLength, keys.data());
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(keys.substr(i * width, width), k.Eval(block.data() + i * rowLength)) << expr << ", row " << i;
    }
}

}  // namespace
}  // namespace rdd::ntx
