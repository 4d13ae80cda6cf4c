// Copying a file whole: the copy appears only complete, and a failure
// leaves the target as it was and no temporary file.
#include "frame/reports/file_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test works in a temporary folder of its own, so the number of files in it tells whether the
// copy left anything extra behind.
class FileCopy : public ::testing::Test {
protected:
    FileCopy() {
        std::string templ = (fs::temp_directory_path() / "copy-XXXXXX").string();
        dir_ = mkdtemp(templ.data());
    }
    ~FileCopy() override { fs::remove_all(dir_); }
    std::string In(const char* name) const { return (dir_ / name).string(); }
    static std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    size_t Files() const { return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
    fs::path dir_;
};

TEST_F(FileCopy, CopiesEveryByte) {
    std::string data(200000, '\0');
    // Since 7 is odd, the values run through all 256 bytes, zero and both line-break characters
    // included: i = 37 gives 259, stored as 3. A copy in text mode or one that stops at a zero
    // would differ.
    for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7);
    // The unnamed stream closes at the end of the statement, so the data is on disk before the
    // copy starts.
    std::ofstream(In("a.dbf"), std::ios::binary) << data;
    EXPECT_EQ(reports::CopyWhole(In("a.dbf"), In("b.dbf")), "");
    EXPECT_EQ(Bytes(In("b.dbf")), data);
    EXPECT_EQ(Files(), 2u);
    EXPECT_EQ(fs::status(In("b.dbf")).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(FileCopy, AMissingSourceLeavesTheTargetAsItWas) {
    std::ofstream(In("b.dbf")) << "kept";
    // An empty result means success; otherwise it is a sentence naming the file without its
    // folder.
    EXPECT_EQ(reports::CopyWhole(In("none.dbf"), In("b.dbf")), "none.dbf could not be read: No such file or directory");
    EXPECT_EQ(Bytes(In("b.dbf")), "kept");
    EXPECT_EQ(Files(), 1u);
}

TEST_F(FileCopy, AFolderThatCannotBeWrittenGetsNoCopy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    std::ofstream(In("a.dbf")) << "data";
    fs::create_directory(dir_ / "locked");
    // Without the write right the folder can still be entered and listed, but no file can be
    // created in it.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string why = reports::CopyWhole(In("a.dbf"), In("locked/b.dbf"));
    // Given back before the checks, so that the fixture can clear the folder even if a check
    // fails.
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    EXPECT_EQ(why, "b.dbf could not be written: Permission denied");
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
}

}  // namespace
