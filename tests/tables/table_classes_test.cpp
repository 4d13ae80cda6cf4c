// Every table class against its documented description: the file the tool
// makes, field list, field specs, label, open defaults, failed opens.
#include "expected_tables.h"
#include "table_folder.h"

#include "tables/tables.h"

#include "rdd/dbserver.h"
#include "rdd/filespec.h"

#include "runtime/settings.h"

#include <gtest/gtest.h>

namespace tables::testing {
namespace {

class TableClassTest : public ::testing::TestWithParam<ExpectedTable> {
protected:
    void SetUp() override { ASSERT_EQ(RunMakeTables(folder_.Path()), 0); }
    const ExpectedTable& want() const { return GetParam(); }
    std::unique_ptr<rdd::DBSERVER> Make(const rt::Value& shared = {}, const rt::Value& readOnly = {}) const {
        auto table = MakeTable(want().className, {}, shared, readOnly);
        EXPECT_NE(table, nullptr) << want().className;
        return table;
    }

    TableFolder folder_;
};

void ExpectSpec(const rdd::FIELDSPEC& spec, const ExpectedField& f) {
    EXPECT_EQ(spec.Name(), f.symbol) << f.specClass;
    EXPECT_EQ(spec.Caption(), f.caption) << f.specClass;
    EXPECT_EQ(spec.HyperLabel().Description(), "") << f.specClass;
    EXPECT_EQ(spec.HelpContext(), f.helpContext) << f.specClass;
    EXPECT_EQ(spec.ValType(), f.type) << f.specClass;
    EXPECT_EQ(spec.Length(), f.length) << f.specClass;
    EXPECT_EQ(spec.Decimals(), f.decimals) << f.specClass;
    EXPECT_EQ(spec.Picture(), f.picture) << f.specClass;
    EXPECT_FALSE(spec.Required()) << f.specClass;
    EXPECT_EQ(spec.MinLength(), 0) << f.specClass;
    EXPECT_TRUE(spec.Min().IsNil() && spec.Max().IsNil()) << f.specClass;
}

TEST_P(TableClassTest, OpensTheFileTheToolMadeWithExactlyItsFields) {
    auto table = Make();
    ASSERT_EQ(table->Status(), nullptr) << table->Status()->Description();
    const auto& fields = table->Fields();
    ASSERT_EQ(fields.size(), want().fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const ExpectedField& f = want().fields[i];
        EXPECT_EQ(fields[i].name, f.dbfName);
        EXPECT_EQ(fields[i].type, f.type) << f.dbfName;
        EXPECT_EQ(fields[i].length, f.length) << f.dbfName;
        EXPECT_EQ(fields[i].decimals, f.decimals) << f.dbfName;
        // Bound under its symbol, with a new object of its field-spec class.
        const rdd::DATAFIELD* bound = table->DataField(static_cast<int>(i) + 1);
        ASSERT_NE(bound, nullptr) << f.dbfName;
        EXPECT_EQ(bound->Name(), f.symbol);
        ASSERT_NE(bound->FieldSpec(), nullptr);
        ExpectSpec(*bound->FieldSpec(), f);
        EXPECT_EQ(table->FieldPos(f.symbol), static_cast<int>(i) + 1) << f.symbol;
    }
    EXPECT_EQ(table->Label().Name(), want().className);
    EXPECT_EQ(table->Label().Caption(), want().caption);
    EXPECT_EQ(table->Label().Description(), want().description);
    EXPECT_EQ(table->Label().HelpContext(), want().helpContext);
    EXPECT_TRUE(table->Shared());
    EXPECT_FALSE(table->ReadOnly());
    // The counter's single row (0) is the one the tool writes; every other table starts empty.
    if (want().className == "ID_NUM") {
        ASSERT_EQ(table->RecCount(), 1);
        EXPECT_EQ(table->RecNo(), 1);
        EXPECT_EQ(table->FieldGet("IDNO").AsInt(), 0);
        EXPECT_TRUE(table->FieldGet("IDNO").IsNumber());
    } else {
        EXPECT_EQ(table->RecCount(), 0);
    }
    // The tool makes every index file; the class attaches them (the etch name
    // index is looked for in the empty fixed folder, so only its code index).
    const int orders = want().className == "ETCH" ? 1 : static_cast<int>(want().indexes.size());
    EXPECT_EQ(table->OrderCount(), orders);
    EXPECT_EQ(table->CurrentOrder(), want().order);
}

TEST_P(TableClassTest, FieldDescAndFieldSpecClassesByName) {
    auto table = Make();
    const auto rows = table->FieldDesc();
    ASSERT_EQ(rows.size(), want().fields.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ExpectedField& f = want().fields[i];
        EXPECT_EQ(rows[i].symbol, f.symbol);
        EXPECT_EQ(rows[i].dbfName, f.dbfName);
        ExpectSpec(*rows[i].spec, f);
        // Made by class name, as windows make them; each object is new.
        auto a = MakeFieldSpec(f.specClass);
        auto b = MakeFieldSpec(f.specClass);
        ASSERT_NE(a, nullptr) << f.specClass;
        ASSERT_NE(b, nullptr) << f.specClass;
        EXPECT_NE(a.get(), b.get());
        ExpectSpec(*a, f);
        ExpectSpec(*b, f);
    }
    // Every read of the field list makes new field-spec objects.
    EXPECT_NE(table->FieldDesc()[0].spec.get(), rows[0].spec.get());

    const auto indexes = table->IndexList();
    ASSERT_EQ(indexes.size(), want().indexes.size());
    for (size_t i = 0; i < indexes.size(); ++i) EXPECT_EQ(indexes[i].file, want().indexes[i].file);
}

TEST_P(TableClassTest, OpenDefaultsAndArguments) {
    {
        auto exclusive = Make(false);
        ASSERT_EQ(exclusive->Status(), nullptr);
        EXPECT_FALSE(exclusive->Shared());
        auto second = Make();  // refused while the exclusive object holds the file
        EXPECT_NE(second->Status(), nullptr);
    }
    {
        auto lookUp = Make(true, true);
        ASSERT_EQ(lookUp->Status(), nullptr);
        EXPECT_TRUE(lookUp->Shared());
        EXPECT_TRUE(lookUp->ReadOnly());
        EXPECT_FALSE(lookUp->Append());
    }
    {
        auto ignored = Make(1, "yes");  // not logicals: the class defaults stay
        ASSERT_EQ(ignored->Status(), nullptr);
        EXPECT_TRUE(ignored->Shared());
        EXPECT_FALSE(ignored->ReadOnly());
    }
    // Only RFILE and PLANS follow the exclusive-open setting; a shared flag wins.
    rt::settings().exclusive = true;
    {
        auto table = Make();
        ASSERT_EQ(table->Status(), nullptr);
        EXPECT_EQ(table->Shared(), !want().sharedFromSetting);
    }
    auto shared = Make(true);
    ASSERT_EQ(shared->Status(), nullptr);
    EXPECT_TRUE(shared->Shared());
}

TEST_P(TableClassTest, FileMissingAFieldOfTheClassFailsToOpen) {
    // The file keeps every field of the class but the middle one.
    std::vector<rdd::DbField> fields;
    const ExpectedField* dropped = nullptr;
    for (size_t i = 0; i < want().fields.size(); ++i) {
        const ExpectedField& f = want().fields[i];
        if (i == want().fields.size() / 2) {
            dropped = &f;
            continue;
        }
        fields.push_back({f.dbfName, f.type, f.length, f.decimals});
    }
    if (fields.empty()) fields.push_back({"OTHER", 'C', 5, 0});
    ASSERT_TRUE(RemoveFile(want().fileName));
    ASSERT_TRUE(rdd::DBSERVER::Create(want().fileName, fields));

    auto table = Make();
    ASSERT_NE(table->Status(), nullptr);
    const std::string text = table->Status()->Description();
    EXPECT_NE(text.find(dropped->dbfName), std::string::npos) << text;
    EXPECT_NE(rt::Upper(text).find(rt::Upper(want().fileName)), std::string::npos) << text;
    EXPECT_FALSE(table->Used());
    EXPECT_EQ(table->RecCount(), 0);
    EXPECT_FALSE(table->Append());
}

TEST_P(TableClassTest, MissingFileFailsAndCreatesNothing) {
    ASSERT_TRUE(RemoveFile(want().fileName));
    auto table = Make();
    ASSERT_NE(table->Status(), nullptr);
    EXPECT_FALSE(table->Status()->Description().empty());
    EXPECT_FALSE(table->Used());
    EXPECT_FALSE(rdd::FILESPEC(want().fileName).Find());
    // The label is given either way.
    EXPECT_EQ(table->Label().Caption(), want().caption);
}

// The clear command and the start-up check open each table by its bare
// name in capitals ("GAP_PIN"); that reaches the file the class opens.
TEST_P(TableClassTest, ItsTableNameReachesTheFileTheClassOpens) {
    const long rows = Make()->RecCount();
    {
        rdd::DBSERVER plain(want().className, false);
        ASSERT_EQ(plain.Status(), nullptr) << plain.Status()->Description();
        ASSERT_TRUE(plain.Append());
        ASSERT_TRUE(plain.Commit());
    }
    EXPECT_EQ(Make()->RecCount(), rows + 1);
    {
        rdd::DBSERVER plain(want().className, false);
        ASSERT_TRUE(plain.Zap());
    }
    EXPECT_EQ(Make()->RecCount(), 0);
}

std::string CaseName(const ::testing::TestParamInfo<ExpectedTable>& info) { return info.param.className; }

INSTANTIATE_TEST_SUITE_P(AllTables, TableClassTest, ::testing::ValuesIn(ExpectedTables()), CaseName);

TEST(TableRegistry, KnowsTheSixteenClassesAndNothingElse) {
    ASSERT_EQ(AllTables().size(), ExpectedTables().size());
    for (const ExpectedTable& t : ExpectedTables()) {
        const TableDef* def = FindTable(t.className);
        ASSERT_NE(def, nullptr) << t.className;
        EXPECT_EQ(def->fileName, t.fileName);
    }
    EXPECT_NE(FindTable("gap_pin"), nullptr);  // class names match without regard to case
    EXPECT_EQ(FindTable("DBSERVER"), nullptr);
    EXPECT_EQ(MakeTable("NOTABLE"), nullptr);
    EXPECT_EQ(MakeFieldSpec("GAP_APP_DTE"), nullptr);  // its class is GAP_APPDTE
    EXPECT_EQ(MakeFieldSpec("ETCH_NOFIELD"), nullptr);
    ASSERT_NE(MakeFieldSpec("etch_vin"), nullptr);
}

}  // namespace
}  // namespace tables::testing
