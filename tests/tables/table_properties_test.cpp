// The accessor pair of every field of every table class reads and writes
// its own field of the current row; DENT and GAP reach "DATE" as APP_DTE.
#include "table_folder.h"

#include "tables/tables.h"

#include "rdd/dbserver.h"

#include "runtime/date.h"

#include <gtest/gtest.h>

namespace tables::testing {
namespace {

// A value of the field's type that differs from field to field.
rt::Value Sample(char type, int length, int decimals, int i) {
    switch (type) {
        case 'C': return std::string(1, static_cast<char>('A' + i)) + std::string(length > 1 ? 1 : 0, 'z');
        case 'N': return decimals ? rt::Value::Decimal(i + 1.25, decimals) : rt::Value(i % 9 + 1);
        case 'D': return rt::Date::FromYmd(2024, 3, i + 1);
        default: return i % 2 == 0;
    }
}

rt::Value Trimmed(const rt::Value& v) { return v.IsText() ? rt::Value(rt::RTrim(v.AsText())) : v; }

// Writes every field through its property, then reads each back through the
// property and through its position in the file.
#define WRITE_F(T, sym, type, len, dec, pic) WRITE_X(T, sym, sym, #sym, T##_##sym, type, len, dec, pic, "")
#define WRITE_X(T, prop, sym, dbf, cls, type, len, dec, pic, help) \
    EXPECT_TRUE(table.prop(Sample((#type)[0], len, dec, i++))) << #T "." #prop;
#define READ_F(T, sym, type, len, dec, pic) READ_X(T, sym, sym, #sym, T##_##sym, type, len, dec, pic, "")
#define READ_X(T, prop, sym, dbf, cls, type, len, dec, pic, help)                             \
    {                                                                                          \
        const rt::Value want = Sample((#type)[0], len, dec, i++);                              \
        EXPECT_EQ(Trimmed(table.prop()), want) << #T "." #prop;                                \
        EXPECT_EQ(Trimmed(table.FieldGet(table.FieldPos(dbf))), want) << #T "." #prop;         \
    }

#define PROPERTY_TEST(T)                                                 \
    TEST(TableProperties, T) {                                           \
        TableFolder folder;                                              \
        ASSERT_EQ(RunMakeTables(folder.Path()), 0);                      \
        {                                                                \
            tables::T table;                                             \
            ASSERT_EQ(table.Status(), nullptr);                          \
            ASSERT_TRUE(table.Append());                                 \
            int i = 0;                                                   \
            QTABLES_##T##_FIELDS(WRITE_F, WRITE_X, T)                    \
            ASSERT_TRUE(table.Commit());                                 \
        }                                                                \
        tables::T table;                                                 \
        ASSERT_EQ(table.Status(), nullptr);                              \
        ASSERT_TRUE(table.GoBottom());                                   \
        int i = 0;                                                       \
        QTABLES_##T##_FIELDS(READ_F, READ_X, T)                          \
    }

PROPERTY_TEST(NAME)
PROPERTY_TEST(ID_NUM)
PROPERTY_TEST(ETCH)
PROPERTY_TEST(PAINT)
PROPERTY_TEST(XFIT)
PROPERTY_TEST(PLANS)
PROPERTY_TEST(COOLSOURCE)
PROPERTY_TEST(AUTOSAVE)
PROPERTY_TEST(TIRE)
PROPERTY_TEST(PRE_PAY)
PROPERTY_TEST(DENT)
PROPERTY_TEST(ZARVO)
PROPERTY_TEST(GAP)
PROPERTY_TEST(GAP_PIN)
PROPERTY_TEST(GAP_SG)
PROPERTY_TEST(RFILE)

// The date of DENT and GAP is the file's field "DATE", reached only as APP_DTE.
template <class Table>
void ExpectDateAlias() {
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    const rt::Date date = rt::Date::FromYmd(2023, 12, 31);
    std::string file;
    {
        Table table({}, true);
        ASSERT_EQ(table.Status(), nullptr);
        file = Table::Def().fileName;
        ASSERT_TRUE(table.Append());
        ASSERT_TRUE(table.APP_DTE(date));
        EXPECT_EQ(table.FieldGet("APP_DTE"), rt::Value(date));
        EXPECT_EQ(table.FieldPos("APP_DTE"), table.FieldPos("DATE"));
        ASSERT_TRUE(table.Commit());
    }
    // A plain table object sees the field under its stored name only.
    rdd::DBSERVER plain(file);
    ASSERT_EQ(plain.Status(), nullptr);
    ASSERT_TRUE(plain.GoTop());
    EXPECT_EQ(plain.Fields()[1].name, "DATE");
    EXPECT_EQ(plain.FieldGet("DATE"), rt::Value(date));
    EXPECT_EQ(plain.FieldPos("APP_DTE"), 0);
}

TEST(TableAliases, DentDateIsReachedAsAppDte) { ExpectDateAlias<DENT>(); }
TEST(TableAliases, GapDateIsReachedAsAppDte) { ExpectDateAlias<GAP>(); }

TEST(TableProperties, AccessorsConvertNothingAndLeaveRefusalToTheServer) {
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    NAME dealers;
    ASSERT_EQ(dealers.Status(), nullptr);
    ASSERT_TRUE(dealers.Append());
    // The dealer's name is reached as NAME_ (a member cannot bear its class's name).
    ASSERT_TRUE(dealers.NAME_(std::string(40, 'X')));  // cut to the field by the server
    EXPECT_EQ(dealers.NAME_().AsText(), std::string(35, 'X'));
    ASSERT_TRUE(dealers.ETCH_ID(""));
    EXPECT_EQ(dealers.ETCH_ID().AsText(), std::string(10, ' '));
    EXPECT_FALSE(dealers.ID_NO("12"));         // not a number: refused, unchanged
    EXPECT_FALSE(dealers.ID_NO(123456));       // wider than five digits
    EXPECT_EQ(dealers.ID_NO().AsInt(), 0);

    ID_NUM counter;
    ASSERT_EQ(counter.Status(), nullptr);
    EXPECT_TRUE(counter.IDNO(999));
    EXPECT_FALSE(counter.IDNO(1000));          // three digits at most
    EXPECT_EQ(counter.IDNO().AsInt(), 999);
}

}  // namespace
}  // namespace tables::testing
