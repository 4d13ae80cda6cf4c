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

}  // namespace
}  // namespace rdd::ntx
