// Opening tables: names, modes, failures and the inert object they leave.
#include "rdd_fixture.h"

namespace rdd::testing {
namespace {

// Opens one small table, made afresh for each test with two rows, in the ways a program can ask
// for it, and checks what the caller is left holding. A good open leaves Status() null; a refused
// one leaves an error whose Description() is compared word for word. Several tests hold more than
// one DBSERVER on the file at once, so where an object is closed or leaves its scope decides
// whether the next open succeeds. The later tests bind named fields after Init, a step that can
// itself fail the open, and end with field lookup and creation.
class Open : public TableDir {
protected:
    void SetUp() override {
        TableDir::SetUp();
        // The callback's i counts from 1, so the first row holds DLR_ID 1, which the read-only
        // test looks for. DATE is left unfilled here.
        Make("Gap_Pin.dbf", {{"DLR_ID", 'N', 5, 0}, {"DATE", 'D', 8, 0}, {"NAME", 'C', 25, 0}}, 2,
             [](DBSERVER& t, int i) {
                 t.FieldPut("DLR_ID", rt::Value(i));
                 t.FieldPut("NAME", rt::Value("CUSTOMER"));
             });
    }
};

class OpenByName : public Open, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenByName, ReachesTheOneFile) {
    DBSERVER t(GetParam());
    ASSERT_EQ(t.Status(), nullptr) << t.Status()->Description();
    EXPECT_EQ(t.RecCount(), 2);
    EXPECT_EQ(t.RecNo(), 1);  // stands on the first row
    // FileSpec takes the spelling found on disk: asking for "gap_pin" still gives "Gap_Pin.dbf".
    EXPECT_EQ(t.FileSpec().FileName() + t.FileSpec().Extension(), "Gap_Pin.dbf");
}

INSTANTIATE_TEST_SUITE_P(Names, OpenByName,
                         ::testing::Values("GAP_PIN", "Gap_Pin.dbf", "gap_pin", "GAP_PIN.DBF"));

TEST_F(Open, FailuresNameTheFileAndTheCause) {
    struct Case { const char* file; const char* driver; std::string text; };
    // The file exists, so the lookup succeeds and the refusal has to come from its contents.
    WriteBytes("JUNK.DBF", std::string(200, 'x'));
    for (const Case& c : {Case{"NOPE", "DBFNTX", "NOPE.dbf not found"},
                          Case{"junk", "DBFNTX", "JUNK.DBF is not a valid table"},
                          Case{"GAP_PIN", "DBFCDX", "The table driver DBFCDX is not available"}}) {
        // The flags are shared, then read-only. GAP_PIN itself is a good table, so its case fails
        // through the driver name alone.
        DBSERVER t(c.file, true, false, c.driver);
        ASSERT_NE(t.Status(), nullptr) << c.file;
        EXPECT_EQ(t.Status()->Description(), c.text);
    }
}

TEST_F(Open, AFailedOpenLeavesAnInertObject) {
    DBSERVER t("NOPE");
    ASSERT_NE(t.Status(), nullptr);
    EXPECT_FALSE(t.Used());
    EXPECT_EQ(t.RecCount(), 0);
    EXPECT_EQ(t.LastRec(), 0);
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    EXPECT_TRUE(t.FieldGet("NAME").IsNil());
    EXPECT_FALSE(t.FieldPut("NAME", rt::Value("X")));
    EXPECT_FALSE(t.Append());
    EXPECT_FALSE(t.RLock());
    EXPECT_FALSE(t.RLockVerify());
    EXPECT_FALSE(t.FLock());
    EXPECT_FALSE(t.Delete());
    EXPECT_FALSE(t.Zap());
    EXPECT_FALSE(t.Pack());
    EXPECT_FALSE(t.Commit());
    EXPECT_FALSE(t.Seek(rt::Value(1)));
    EXPECT_FALSE(t.SetOrder(1));
    EXPECT_FALSE(t.SetIndex("ANY.NTX"));
    EXPECT_FALSE(t.AppendDelimited("ANY.CSV"));
    EXPECT_FALSE(t.Reindex());
    // These moves return nothing; the check is that they run without a table and leave the first
    // error in place.
    t.GoTop();
    t.Skip(1);
    t.GoTo(1);
    EXPECT_EQ(t.Status()->Description(), "NOPE.dbf not found");  // kept through everything
    t.Close();
    t.Close();
    EXPECT_EQ(t.FileSpec().FileName(), "NOPE");  // still names the file for messages
}

// The inner block matters: its end destroys both shared holders, and only then can the exclusive
// open below succeed.
TEST_F(Open, ExclusiveAndSharedExcludeEachOtherWithinOneProcess) {
    {
        DBSERVER shared1("GAP_PIN", true);
        DBSERVER shared2("GAP_PIN", true);
        EXPECT_EQ(shared2.Status(), nullptr);
        DBSERVER exclusive("GAP_PIN", false);
        ASSERT_NE(exclusive.Status(), nullptr);
        EXPECT_EQ(exclusive.Status()->Description(), "Gap_Pin.dbf is in use by another user");
    }
    DBSERVER exclusive("GAP_PIN", false);
    EXPECT_EQ(exclusive.Status(), nullptr);
    // Another spelling and read-only access make no difference, since the claim is on the file and
    // not on the name asked for.
    DBSERVER shared("gap_pin.dbf", true, true);
    ASSERT_NE(shared.Status(), nullptr);
    EXPECT_EQ(shared.Status()->Description(), "Gap_Pin.dbf is in use by another user");
    // Close() gives up the claim at once, though the object itself lives on to the end of the
    // test.
    exclusive.Close();
    DBSERVER again("GAP_PIN", true);
    EXPECT_EQ(again.Status(), nullptr);
}

TEST_F(Open, WithoutASharedFlagTheExclusiveSettingDecides) {
    rt::settings().exclusive = true;
    DBSERVER exclusive("GAP_PIN");
    EXPECT_FALSE(exclusive.Shared());
    // Shared() only reports the mode; this second open being refused shows that the file is really
    // held.
    EXPECT_NE(DBSERVER("GAP_PIN", true).Status(), nullptr);
    exclusive.Close();
    rt::settings().exclusive = false;
    DBSERVER shared("GAP_PIN");
    EXPECT_TRUE(shared.Shared());
    EXPECT_EQ(DBSERVER("GAP_PIN", true).Status(), nullptr);
}

TEST_F(Open, ReadOnlyOpenReadsButRefusesEveryChange) {
    DBSERVER t("GAP_PIN", true, true);
    ASSERT_EQ(t.Status(), nullptr);
    EXPECT_EQ(t.FieldGet("DLR_ID"), rt::Value(1));
    EXPECT_FALSE(t.FieldPut("DLR_ID", rt::Value(7)));
    EXPECT_EQ(t.Status()->Description(), "Gap_Pin.dbf is open read-only");
    EXPECT_FALSE(t.Delete());
    EXPECT_TRUE(t.RLock());  // others may still be kept off the row
    EXPECT_FALSE(t.Append());
    EXPECT_FALSE(t.RLock());  // a failed append leaves no row to lock
    // The failed append left the table on no row, so it must move back before reading. DLR_ID
    // still being 1 shows that the refused 7 was not written.
    t.GoTop();
    EXPECT_EQ(t.FieldGet("DLR_ID"), rt::Value(1));
    EXPECT_EQ(t.RecCount(), 2);
}

// A table class of the program's shape: it names its fields and binds them
// after the open, giving the file's field "DATE" the alias APP_DTE.
class PinTable : public DBSERVER {
public:
    explicit PinTable(std::vector<FieldDescRow> rows) : rows_(std::move(rows)) {
        // Init runs in this body, after rows_ is filled, so a virtual call to FieldDesc during the
        // open reaches this class and finds its rows.
        Init(FILESPEC("Gap_Pin.dbf"), true, false, "DBFNTX");
        if (Status()) return;
        for (const auto& r : FieldDesc()) {
            // The position is looked up by the file's name, the binding made under the symbol. For
            // APP_DTE over DATE, n is 2 and the names differ, so the alias is set; DLR_ID has the
            // same name twice and skips that.
            int n = FieldPos(r.dbfName);
            SetDataField(n, DATAFIELD(r.symbol, r.spec));
            if (r.symbol != r.dbfName) FieldInfo(5, n, rt::Value(r.symbol));
        }
        GoTop();
    }
    std::vector<FieldDescRow> FieldDesc() const override { return rows_; }

private:
    std::vector<FieldDescRow> rows_;
};

FieldDescRow Row(std::string symbol, std::string dbf, char type, int len) {
    return {symbol, dbf, std::make_shared<FIELDSPEC>(HYPERLABEL(symbol), type, len, 0)};
}

TEST_F(Open, AliasReachesTheFileFieldUnderTheClassName) {
    PinTable t({Row("DLR_ID", "DLR_ID", 'N', 5), Row("APP_DTE", "DATE", 'D', 8)});
    ASSERT_EQ(t.Status(), nullptr);
    EXPECT_EQ(t.FieldPos("APP_DTE"), 2);
    EXPECT_EQ(t.FieldPos("app_dte"), 2);
    EXPECT_EQ(t.FieldPos("DATE"), 2);
    rt::Date d = rt::Date::FromYmd(2024, 2, 29);
    // Written through the alias and read back through both names, which shows that they share one
    // field.
    ASSERT_TRUE(t.FieldPut("APP_DTE", rt::Value(d)));
    EXPECT_EQ(t.FieldGet("APP_DTE"), rt::Value(d));
    EXPECT_EQ(t.FieldGet("DATE"), rt::Value(d));
    ASSERT_NE(t.DataField(2), nullptr);
    EXPECT_EQ(t.DataField(2)->Name(), "APP_DTE");
}

// One missing field is enough: DLR_ID is present, yet the whole open fails and the table does not
// count as used.
TEST_F(Open, AClassFieldTheFileLacksFailsTheOpen) {
    PinTable t({Row("DLR_ID", "DLR_ID", 'N', 5), Row("POL_NO", "POL_NO", 'C', 10)});
    ASSERT_NE(t.Status(), nullptr);
    EXPECT_EQ(t.Status()->Description(), "Gap_Pin.dbf has no field POL_NO");
    EXPECT_FALSE(t.Used());
    EXPECT_TRUE(t.Eof());
}

TEST_F(Open, BindingAFieldTheFileLacksFailsTheOpen) {
    // The same through the binding step alone, for classes that describe no fields.
    struct Bare : DBSERVER {
        Bare() {
            Init(FILESPEC("GAP_PIN"), true, false);
            SetDataField(FieldPos("POL_NO"), DATAFIELD("POL_NO", nullptr));
        }
    } t;
    ASSERT_NE(t.Status(), nullptr);
    EXPECT_EQ(t.Status()->Description(), "Gap_Pin.dbf has no field POL_NO");
    // Init had opened a table of two rows; after the failed binding the object answers as one that
    // never opened.
    EXPECT_EQ(t.RecCount(), 0);
    EXPECT_FALSE(t.Append());
}

TEST_F(Open, FieldsFoundByNameWhateverTheirOrderInTheFile) {
    Make("ETCH.DBF", {{"TERM", 'N', 1, 0}, {"EXTRA", 'C', 3, 0}, {"VIN", 'C', 6, 0}}, 1,
         [](DBSERVER& t, int) {
             t.FieldPut("VIN", rt::Value("ABC123"));
             t.FieldPut("TERM", rt::Value(3));
         });
    DBSERVER t("etch");
    EXPECT_EQ(t.FieldGet("vin"), rt::Value("ABC123"));
    EXPECT_EQ(t.FieldGet("TERM"), rt::Value(3));
    // EXTRA was never written and comes back as three blanks, the full width of the field.
    EXPECT_EQ(t.FieldGet("EXTRA"), rt::Value("   "));
    EXPECT_TRUE(t.FieldGet("NOPE").IsNil());
    EXPECT_FALSE(t.FieldPut("NOPE", rt::Value("x")));
    EXPECT_EQ(t.Status()->Description(), "ETCH.DBF has no field NOPE");
}

// The cases in order: no fields, a name starting with a digit, a name of 13 characters, zero
// width, 4 decimals in a width of 5 (no room for a digit before the point), a date not 8 wide, a
// memo field, and two names differing only in case.
TEST_F(Open, CreateRefusesBadFields) {
    for (const auto& fields : std::vector<std::vector<DbField>>{
             {}, {{"1ST", 'C', 5, 0}}, {{"TOO_LONG_NAME", 'C', 5, 0}}, {{"A", 'C', 0, 0}},
             {{"A", 'N', 5, 4}}, {{"A", 'D', 6, 0}}, {{"A", 'M', 10, 0}}, {{"A", 'C', 1, 0}, {"a", 'C', 1, 0}}}) {
        std::string error;
        EXPECT_FALSE(DBSERVER::Create("BAD.DBF", fields, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace rdd::testing
