// Which index files the dealer and etch tables attach, and which order they
// select, with their index files present, absent or not theirs.
#include "table_folder.h"

#include "tables/tables.h"

#include "rdd/dbserver.h"
#include "rdd/filespec.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tables::testing {
namespace {

// The state of an index file before a table opens: missing, the tool's own, or a valid index built
// on a field that the table does not have.
enum class Ntx { Absent, Good, Foreign };

// Makes `path` an index whose key names a field that the tables lack.
void MakeForeignIndex(const std::string& path, int keyLength) {
    // One test may call this twice with different key lengths, as when both the name and the code
    // index are foreign, so the table of the earlier call has to go first.
    RemoveFile("OTHER.DBF");
    ASSERT_TRUE(rdd::DBSERVER::Create("OTHER.DBF", {{"NOSUCH", 'C', keyLength, 0}}));
    rdd::DBSERVER other("OTHER.DBF", false);
    ASSERT_EQ(other.Status(), nullptr);
    ASSERT_TRUE(other.CreateIndex(rdd::FILESPEC(path), "NOSUCH"));
}

// Puts the index `file` in `folder` as `kind` asks; the good one is the
// tool's file of the current directory.
void Place(const std::string& file, const std::string& folder, Ntx kind, int keyLength) {
    // The folder is joined as it stands: it must end in a slash, or be empty for the current
    // directory.
    const std::string target = folder + file;
    const std::string good = "good-" + file;
    // The good copy is saved before anything is removed, because with an empty folder the target
    // is the tool's only file. Later calls for the same index use that copy.
    if (!FileExists(good)) fs::copy_file(file, good);
    std::error_code ec;
    // Removed in every case, since copy_file fails on an existing target. The error code lets a
    // target that was never there pass.
    fs::remove(target, ec);
    if (kind == Ntx::Good) fs::copy_file(good, target);
    if (kind == Ntx::Foreign) MakeForeignIndex(target, keyLength);
}

// Orders are numbered from 1; 0 means that none is selected. Names are put in upper case so that
// DlrEtchID compares as DLRETCHID.
std::vector<std::string> OrderNames(const rdd::DBSERVER& table) {
    std::vector<std::string> names;
    for (int i = 1; i <= table.OrderCount(); ++i) names.push_back(rt::Upper(table.OrderName(i)));
    return names;
}

// --- the dealer table ---------------------------------------------------

struct NameCase {
    const char* title;
    Ntx idNo, dlrEtchId;
    std::vector<std::string> orders;
    int currentOrder;
    int firstDealer;  // file order: 5 "B", 2 "C", 9 "A"
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.title; }

class NameAttach : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameAttach, AttachesWhatItFindsAndSelectsOrderOneOnlyAfterAnAttach) {
    const NameCase& c = GetParam();
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    {
        NAME dealers({}, false);
        ASSERT_EQ(dealers.Status(), nullptr);
        // Each order starts with a different dealer: 5 in file order, 2 by number and 9 by etch
        // account. The first record therefore tells which order is in force. The rows are written
        // while the tool's indexes are in place, so the good copies hold their keys.
        for (auto [id, etch] : {std::pair{5, "B"}, {2, "C"}, {9, "A"}}) {
            ASSERT_TRUE(dealers.Append());
            ASSERT_TRUE(dealers.ID_NO(id));
            ASSERT_TRUE(dealers.ETCH_ID(etch));
        }
        ASSERT_TRUE(dealers.Commit());
    }
    Place("ID_NO.NTX", "", c.idNo, 5);
    Place("DlrEtchID.NTX", "", c.dlrEtchId, 10);

    NAME dealers;
    ASSERT_EQ(dealers.Status(), nullptr);
    EXPECT_EQ(OrderNames(dealers), c.orders);
    EXPECT_EQ(dealers.CurrentOrder(), c.currentOrder);
    EXPECT_EQ(dealers.ID_NO().AsInt(), c.firstDealer);
}

// An absent index is passed over, but a foreign one counts as a failed attach, and the last
// attempt decides. A good ID_NO followed by a foreign DlrEtchID leaves one order attached and none
// selected, so dealer 5 comes first. The other way round, order 1 is selected and is DLRETCHID,
// starting at dealer 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameAttach,
    ::testing::Values(
        NameCase{"Both", Ntx::Good, Ntx::Good, {"ID_NO", "DLRETCHID"}, 1, 2},
        NameCase{"OnlyDealerNumber", Ntx::Good, Ntx::Absent, {"ID_NO"}, 1, 2},
        NameCase{"OnlyEtchAccount", Ntx::Absent, Ntx::Good, {"DLRETCHID"}, 1, 9},
        NameCase{"Neither", Ntx::Absent, Ntx::Absent, {}, 0, 5},
        NameCase{"LastOneNotTheirs", Ntx::Good, Ntx::Foreign, {"ID_NO"}, 0, 5},
        NameCase{"FirstOneNotTheirs", Ntx::Foreign, Ntx::Good, {"DLRETCHID"}, 1, 9}),
    [](const auto& info) { return std::string(info.param.title); });

// --- the etch table -------------------------------------------------------

struct EtchCase {
    const char* title;
    // nameHere is the name index in the current directory, nameFixed the one in the fixed folder.
    Ntx code, nameHere, nameFixed;
    std::vector<std::string> orders;
};

void PrintTo(const EtchCase& c, std::ostream* os) { *os << c.title; }

class EtchAttach : public ::testing::TestWithParam<EtchCase> {};

TEST_P(EtchAttach, NameIndexComesFromTheFixedFolderOnlyAfterTheCodeIndex) {
    const EtchCase& c = GetParam();
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    {
        ETCH etch({}, false);
        ASSERT_EQ(etch.Status(), nullptr);
        // K2 is record 1 and K1 record 2. Under the code order the table would open at record 2,
        // so record 1 below confirms that no order is selected.
        for (const char* code : {"K2", "K1"}) {
            ASSERT_TRUE(etch.Append());
            ASSERT_TRUE(etch.ETCH_CDE(code));
        }
        ASSERT_TRUE(etch.Commit());
    }
    // This first call saves the good copy from the current directory, where the last Place may
    // then delete or replace the file.
    Place("E_NAMVIN.NTX", folder.Fixed(), c.nameFixed, 31);
    Place("ETCHCODE.NTX", "", c.code, 20);
    Place("E_NAMVIN.NTX", "", c.nameHere, 31);

    ETCH etch;
    ASSERT_EQ(etch.Status(), nullptr);
    EXPECT_EQ(OrderNames(etch), c.orders);
    EXPECT_EQ(etch.CurrentOrder(), 0);  // the etch table selects no order
    EXPECT_EQ(etch.RecNo(), 1);
}

// Once the code index is attached, the name index is looked for in the fixed folder only, and a
// missing or foreign one there is not replaced by the one in the current directory. If the code
// index is absent or foreign, only the current directory is searched.
INSTANTIATE_TEST_SUITE_P(
    Cases, EtchAttach,
    ::testing::Values(
        EtchCase{"BothHereNoneFixed", Ntx::Good, Ntx::Good, Ntx::Absent, {"ETCHCODE"}},
        EtchCase{"NameIndexFromFixedFolder", Ntx::Good, Ntx::Absent, Ntx::Good, {"ETCHCODE", "E_NAMVIN"}},
        EtchCase{"FixedOneNotTheirsHereOneUnused", Ntx::Good, Ntx::Good, Ntx::Foreign, {"ETCHCODE"}},
        EtchCase{"OnlyNameIndexHere", Ntx::Absent, Ntx::Good, Ntx::Absent, {"E_NAMVIN"}},
        EtchCase{"NoCodeIndexFixedFolderUnused", Ntx::Absent, Ntx::Absent, Ntx::Good, {}},
        EtchCase{"CodeIndexNotTheirsFixedFolderUnused", Ntx::Foreign, Ntx::Good, Ntx::Foreign, {"E_NAMVIN"}},
        EtchCase{"Neither", Ntx::Absent, Ntx::Absent, Ntx::Absent, {}}),
    [](const auto& info) { return std::string(info.param.title); });

// The etch edit window asks for its orders by name: the code and name
// orders answer in any letter case; no attached index holds a date order.
TEST(IndexAttach, EtchOrdersAnswerToTheNamesTheWindowsAskFor) {
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    // The code index is present and will attach, so the name index has to be in the fixed folder
    // to become order 2.
    fs::copy_file("E_NAMVIN.NTX", folder.Fixed() + "E_NAMVIN.NTX");
    ETCH etch;
    ASSERT_EQ(etch.Status(), nullptr);
    ASSERT_EQ(etch.OrderCount(), 2);
    EXPECT_TRUE(etch.SetOrder(std::string_view("EtchCode")));
    EXPECT_EQ(etch.CurrentOrder(), 1);
    EXPECT_TRUE(etch.SetOrder(std::string_view("E_NamVin")));
    EXPECT_EQ(etch.CurrentOrder(), 2);
    EXPECT_FALSE(etch.SetOrder(std::string_view("Etch_dte")));
}

TEST(IndexAttach, AnIndexOfOtherFieldsIsRefused) {
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    MakeForeignIndex("FOREIGN.NTX", 20);
    ETCH etch;
    ASSERT_EQ(etch.Status(), nullptr);
    const int before = etch.OrderCount();
    // A refused index must leave the orders already attached as they were, hence the count before
    // and after.
    EXPECT_FALSE(etch.SetIndex(rdd::FILESPEC("FOREIGN.NTX")));
    EXPECT_EQ(etch.OrderCount(), before);
}

TEST(IndexAttach, TheFixedFolderIsTheTablesOwnUnlessSet) {
    SetEtchNameIndexFolder("/somewhere/else");
    // A missing slash at the end is added, but an empty folder stays empty: a slash there would
    // turn it into the root directory.
    EXPECT_EQ(EtchNameIndexFolder(), "/somewhere/else/");
    SetEtchNameIndexFolder("");
    EXPECT_EQ(EtchNameIndexFolder(), "");
}

// Two data folders: each etch table finds its name index beside it, and its
// keys go into that index only, wherever the program was built.
TEST(IndexAttach, EachDataFolderKeepsItsOwnNameIndex) {
    const auto nameIndexSize = [](const std::string& folder) { return fs::file_size(folder + "E_NAMVIN.NTX"); };
    std::string first;
    {
        TableFolder a;
        // Repeated after each new TableFolder, which would otherwise leave its own fixed folder
        // set.
        SetEtchNameIndexFolder("");  // the table's own folder, not the test's fixed one
        ASSERT_EQ(RunMakeTables(a.Path()), 0);
        first = a.Path();
        // Both folders are freshly made by the same tool, so this size serves as the starting size
        // for the second index too.
        const auto before = nameIndexSize(first);
        TableFolder b;
        SetEtchNameIndexFolder("");
        ASSERT_EQ(RunMakeTables(b.Path()), 0);
        ETCH etch;
        ASSERT_EQ(etch.Status(), nullptr);
        EXPECT_EQ(OrderNames(etch), (std::vector<std::string>{"ETCHCODE", "E_NAMVIN"}));
        // Forty keys of 31 characters take 1240 bytes, more than one 1024-byte NTX page, so the
        // index that receives them has to grow.
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(etch.Append());
            etch.FieldPut("LNAME", rt::Value("JONES" + std::to_string(i)));
            etch.FieldPut("VIN", rt::Value("DEF456"));
        }
        etch.Commit();
        ASSERT_TRUE(etch.SetOrder("E_NAMVIN"));
        std::string key = "JONES7";
        // The key is LNAME padded to 25 characters followed by VIN. Without the padding,
        // JONES7DEF456 would match no key.
        key.resize(25, ' ');
        EXPECT_TRUE(etch.Seek(rt::Value(key + "DEF456")));
        // Closed before the sizes are compared, so that they are those of finished files.
        etch.Close();
        EXPECT_EQ(nameIndexSize(first), before);
        EXPECT_GT(nameIndexSize(b.Path()), before);
    }
}

// --- a file argument ---------------------------------------------------------

TEST(TableFileArgument, NamingTheDefaultFileUsesEveryIndexFolder) {
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    fs::copy_file("E_NAMVIN.NTX", folder.Fixed() + "E_NAMVIN.NTX");
    ASSERT_TRUE(RemoveFile("ETCHCODE.NTX"));
    ASSERT_TRUE(RemoveFile("E_NAMVIN.NTX"));
    // With the file named, the name index is found in the fixed folder although no code index
    // attached. Opened without an argument, the table attaches nothing in that situation.
    ETCH etch("ETCH.DBF");
    ASSERT_EQ(etch.Status(), nullptr);
    EXPECT_EQ(OrderNames(etch), std::vector<std::string>{"E_NAMVIN"});

    // The dealer table still asks for its order though no index was attached.
    ASSERT_TRUE(RemoveFile("ID_NO.NTX"));
    ASSERT_TRUE(RemoveFile("DlrEtchID.NTX"));
    NAME dealers(folder.Path() + "Name.dbf");
    ASSERT_EQ(dealers.Status(), nullptr);
    EXPECT_EQ(dealers.OrderCount(), 0);
    EXPECT_EQ(dealers.CurrentOrder(), 0);
}

TEST(TableFileArgument, AnotherFolderHoldsTheTableAndItsIndexes) {
    TableFolder folder;
    const std::string other = folder.Path() + "other/";
    ASSERT_EQ(RunMakeTables(other), 0);
    // The tool puts a name index beside the table as well, but with the code index attached only
    // the fixed folder is searched, and that one is empty. So ETCHCODE stays alone.
    ETCH etch(other + "ETCH.DBF");  // the current directory holds no table at all
    ASSERT_EQ(etch.Status(), nullptr);
    EXPECT_EQ(OrderNames(etch), std::vector<std::string>{"ETCHCODE"});
    EXPECT_EQ(etch.FileSpec().Path(), other);
}

}  // namespace
}  // namespace tables::testing
