// FILESPEC, CurDir and the small data-dictionary classes.
#include "rdd_fixture.h"

#include "rdd/datafield.h"
#include "rdd/fieldspec.h"
#include "rdd/filespec.h"
#include "rdd/hyperlabel.h"

#include <filesystem>

namespace rdd::testing {
namespace {

// Checks how a file spec splits a path into parts and joins them again, how it finds files on disk
// whatever their letter case, and that the small dictionary classes return what they were built
// with. The splitting cases are pure text work. The disk cases run in a directory of their own,
// which is also the current one, so bare names and full paths can be compared.
struct SpecCase {
    const char* input;
    const char* path;
    const char* name;
    const char* ext;
};

class FileSpecParse : public ::testing::TestWithParam<SpecCase> {};

TEST_P(FileSpecParse, SplitsAndJoinsAgain) {
    const SpecCase& c = GetParam();
    FILESPEC f(c.input);
    EXPECT_EQ(f.Drive(), "");
    EXPECT_EQ(f.Path(), c.path);
    EXPECT_EQ(f.FileName(), c.name);
    EXPECT_EQ(f.Extension(), c.ext);
    // The parts must lose nothing: the folder keeps its closing "/" and the extension its dot.
    // Only the last dot splits, so "sub/a.b.c" gives "sub/", "a.b" and ".c".
    EXPECT_EQ(f.Drive() + f.Path() + f.FileName() + f.Extension(), c.input);
}

INSTANTIATE_TEST_SUITE_P(Names, FileSpecParse, ::testing::Values(
    SpecCase{"Name.dbf", "", "Name", ".dbf"},
    SpecCase{"GAP_PIN", "", "GAP_PIN", ""},
    SpecCase{"/data/q/ETCH.DBF", "/data/q/", "ETCH", ".DBF"},
    // Only "/" separates folders: "\" is a character of the name.
    SpecCase{"\\data\\q\\E_NAMVIN.NTX", "", "\\data\\q\\E_NAMVIN", ".NTX"},
    SpecCase{"my\\sub/we\\ird.csv", "my\\sub/", "we\\ird", ".csv"},
    SpecCase{"sub/a.b.c", "sub/", "a.b", ".c"},
    SpecCase{"/data/", "/data/", "", ""},
    SpecCase{"", "", "", ""}));

TEST(FileSpec, PathSetterAddsTheSeparator) {
    FILESPEC f("ETCH.DBF");
    // Given without a closing "/", which the setter adds. An empty path stays empty: turned into
    // "/", it would move the file to the root.
    f.Path("/" + CurDir());
    EXPECT_EQ(f.Path(), "/" + CurDir() + "/");
    EXPECT_EQ(f.FullPath(), std::filesystem::current_path().string() + "/ETCH.DBF");
    f.Path("");
    EXPECT_EQ(f.Path(), "");
}

TEST(FileSpec, CurDriveIsEmptyAndCurDirHasNoLeadingSlash) {
    EXPECT_EQ(CurDrive(), "");
    std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ("/" + CurDir(), cwd);
}

class FileSpecDisk : public TableDir {};

TEST_F(FileSpecDisk, FullPathOfABareNameIsInTheCurrentDirectory) {
    // The table template compares a spec with a folder to one without: both
    // must name the same file.
    FILESPEC bare("ETCH.DBF");
    FILESPEC full("/" + CurDir() + "/ETCH.DBF");
    EXPECT_EQ(bare.FullPath(), full.FullPath());
    EXPECT_EQ(bare.FullPath(), Dir() + "/ETCH.DBF");
}

TEST_F(FileSpecDisk, FindAndResolveIgnoreLetterCase) {
    WriteBytes("Gap_Pin.dbf", "x");
    EXPECT_TRUE(FILESPEC("GAP_PIN.DBF").Find());
    EXPECT_TRUE(FILESPEC("gap_pin.dbf").Find());
    // Find adds no extension of its own; Resolve takes one to try, and answers with the spelling
    // on disk while keeping the folder as it was given.
    EXPECT_FALSE(FILESPEC("GAP_PIN").Find());
    EXPECT_EQ(FILESPEC("GAP_PIN").Resolve(".dbf"), "Gap_Pin.dbf");
    EXPECT_EQ(FILESPEC(Dir() + "/GAP_PIN").Resolve(".dbf"), Dir() + "/Gap_Pin.dbf");
    EXPECT_FALSE(FILESPEC("GAP").Find());
    std::filesystem::create_directory("Folder.dbf");
    EXPECT_FALSE(FILESPEC("FOLDER.DBF").Find());  // a folder is not a table
}

TEST_F(FileSpecDisk, AnExactNameWinsOverOtherLetterCases) {
    // Needs a file system that tells letter cases apart; elsewhere the second write would replace
    // the first file.
    WriteBytes("etch.dbf", "a");
    WriteBytes("ETCH.DBF", "b");
    EXPECT_EQ(FILESPEC("ETCH.DBF").Resolve(), "ETCH.DBF");
    EXPECT_EQ(FILESPEC("etch.dbf").Resolve(), "etch.dbf");
    EXPECT_EQ(FILESPEC("Etch.dbf").Resolve(), "ETCH.DBF");  // first in byte order
}

TEST(DataDictionary, LabelsSpecsAndDataFieldsKeepWhatTheyAreGiven) {
    HYPERLABEL l("ETCH_VIN", "Vin", "", "ETCH_VIN");
    EXPECT_EQ(l.Name(), "ETCH_VIN");
    EXPECT_EQ(l.Caption(), "Vin");
    EXPECT_EQ(l.Description(), "");
    EXPECT_EQ(l.HelpContext(), "ETCH_VIN");

    auto spec = std::make_shared<FIELDSPEC>(l, 'C', 6, 0);
    EXPECT_EQ(spec->Picture(), "");
    spec->Picture("@!");
    EXPECT_EQ(spec->Picture(), "@!");
    EXPECT_EQ(spec->ValType(), 'C');
    EXPECT_EQ(spec->Length(), 6);
    EXPECT_EQ(spec->Caption(), "Vin");

    DATAFIELD d("VIN", spec);
    EXPECT_EQ(d.Name(), "VIN");
    // Compares pointers: the data field shares the spec object it was given, not a copy of it.
    EXPECT_EQ(d.FieldSpec().get(), spec.get());
}

}  // namespace
}  // namespace rdd::testing
