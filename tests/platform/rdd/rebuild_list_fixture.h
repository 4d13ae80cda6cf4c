#pragma once
// What the rebuild list's tests share: the table C.DBF in "data", which
// "link" also leads to, with its indexes CODE.NTX and NAME.NTX beside it;
// "other" holds another table and its index, O.DBF and O.NTX, of the same
// fields. A pack of C.DBF stopped once its rows have moved leaves both
// indexes not matching the rows, and listed.
#include "child_process.h"
#include "rdd_fixture.h"

#include "rdd/ntx/ntx_index.h"

#include <signal.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace rdd::testing::listed {

namespace fs = std::filesystem;

constexpr int kRows = 30;
// The rows a pack drops: the first one among them, so that every row moves.
inline bool DeletedAt(int i) { return i == 1 || i % 4 == 3; }
// Keys out of row order, in another order in each index.
inline std::string CodeOf(int i) { return "C" + std::to_string(100 + (i * 7) % 97); }
inline std::string NameOf(int i) { return "N" + std::to_string(100 + (i * 11) % 97); }

inline const char* const kIndexes[] = {"CODE.NTX", "NAME.NTX"};
inline const char* const kList = "data/.C.DBF.rebuild";
inline const std::vector<DbField> kFields = {{"CODE", 'C', 8, 0}, {"NAME", 'C', 8, 0}};

inline std::string Absolute(const std::string& path) { return (fs::current_path() / path).string(); }
inline std::string Refused(const std::string& index) { return index + " does not match C.DBF and must be rebuilt"; }
// The refusal while the list may name any index and cannot be read or changed.
inline std::string Unusable(const std::string& index) {
    return index +
           " may not match C.DBF, and the list of its indexes to rebuild (.C.DBF.rebuild) cannot be read or changed "
           "on this workstation: ask whoever looks after the data folder to let this workstation read and change it";
}
// The refusal while another holds a lock on C.DBF.
inline std::string InUseElsewhere(const std::string& index) {
    return "C.DBF is in use on another workstation; " + index +
           " will be rebuilt when C.DBF can be had alone. Try again when the others have closed it";
}

class RebuildList : public TableDir {
protected:
    void SetUp() override {
        TableDir::SetUp();
        fs::create_directory("data");
        fs::create_directory("other");
        fs::create_directory_symlink("data", "link");
        for (const char* table : {"data/C", "other/O"}) {
            Make(std::string(table) + ".DBF", kFields, kRows, [](DBSERVER& t, int i) {
                t.FieldPut("CODE", rt::Value(CodeOf(i)));
                t.FieldPut("NAME", rt::Value(NameOf(i)));
            });
        }
        DBSERVER t("data/C", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("data/CODE.NTX"), "CODE") && t.CreateIndex(FILESPEC("data/NAME.NTX"), "NAME"));
        for (int i = 1; i <= kRows; ++i) {
            if (DeletedAt(i)) {
                ASSERT_TRUE(t.GoTo(i) && t.Delete());
            }
        }
        ASSERT_TRUE(t.Close());
        ASSERT_TRUE(DBSERVER("other/O", false).CreateIndex(FILESPEC("other/O.NTX"), "CODE"));
        other_ = Other();
    }

    // The other table's files, byte for byte.
    std::vector<std::string> Other() const { return {ReadBytes("other/O.DBF"), ReadBytes("other/O.NTX")}; }
    // C.DBF's index files, byte for byte.
    std::vector<std::string> Indexes(const std::string& folder = "data") const {
        return {ReadBytes(folder + "/CODE.NTX"), ReadBytes(folder + "/NAME.NTX")};
    }

    // A pack under the file lock of C.DBF reached through `folder`, killed
    // once its rows have moved, before it rebuilds an index; `before` runs
    // first in the packer's process.
    static void PackStopped(const std::string& folder, const std::function<void()>& before = {}) {
        Child child([folder, before](int, int) {
            if (before) before();
            DBSERVER t(folder + "/C", true);
            if (t.Status() || !t.SetIndex(folder + "/CODE.NTX") || !t.SetIndex(folder + "/NAME.NTX") || !t.FLock())
                return 1;
            t.SetOrderCondition([](long, long) {
                if (fs::exists(kList)) raise(SIGKILL);
            });
            return t.Pack() ? 0 : 2;
        });
        ASSERT_EQ(child.Wait(), 100 + SIGKILL);
        ASSERT_TRUE(fs::exists(kList));
    }

    // Each index of C.DBF in `folder` holds one entry per row, of that row's key.
    static void ExpectIndexesMatchRows(const std::string& folder = "data") {
        DBSERVER t(folder + "/C", true, true);
        ASSERT_FALSE(t.Status());
        for (const char* name : kIndexes) {
            SCOPED_TRACE(name);
            auto index = ntx::NtxIndex::Open(folder + "/" + name, true, nullptr);
            ASSERT_NE(index, nullptr);
            std::multiset<std::pair<std::string, uint32_t>> entries, wanted;
            for (const ntx::Entry& e : index->All()) entries.insert({rt::RTrim(e.key), e.recno});
            for (long r = 1; r <= t.RecCount(); ++r) {
                ASSERT_TRUE(t.GoTo(r));
                wanted.insert({rt::RTrim(t.FieldGet(name[0] == 'C' ? "CODE" : "NAME").AsText()), uint32_t(r)});
            }
            EXPECT_EQ(entries, wanted) << "the index does not match the rows";
        }
    }

    std::vector<std::string> other_;
};

}  // namespace rdd::testing::listed
