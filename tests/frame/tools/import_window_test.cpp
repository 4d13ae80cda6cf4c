// Tools > "Report (TP)": the import window appends the lines of the chosen
// file to RFILE, value for value, and says why when it cannot.
#include "frame_fixture.h"

#include "frame/tools/download_file.h"

#include "gui/controls.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace frametest {
namespace {

constexpr int kReportTp = 24915;

using Row = std::vector<std::string>;  // DTE, NAME, AMOUNT, trailing blanks dropped

// Binary mode keeps line ends, NUL bytes and end-of-file marks just as given. The stream closes on
// return, so the bytes are in the file before the import opens it.
void Write(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

class ImportWindow : public FrameTest {
protected:
    // Opens the window as the menu does and clicks "Select File", the file
    // dialog answered with `file` ("" = Cancel).
    void Import(const std::string& file) {
        // The answer is queued before the click, because the file dialog is asked for while the
        // click is being handled.
        files_.Answer(file);
        auto* window = Window();
        ASSERT_NE(window, nullptr);
        auto* button = window->ControlAs<gui::PUSHBUTTON>("PUSHBUTTON1");
        QTest::mouseClick(button->Button(), Qt::LeftButton);
        Settle();
    }
    // Uses the menu only when no import window is open, so a second Import in the same test works
    // on the same window. The result is null if the menu command opened none.
    tools::DOWNLOAD_FILE* Window() {
        if (!ChildOfShell<tools::DOWNLOAD_FILE>()) {
            Shell()->MenuCommand(kReportTp);
            Settle();
        }
        return ChildOfShell<tools::DOWNLOAD_FILE>();
    }
    static std::vector<Row> Rows() {
        rdd::DBSERVER t("RFILE", true, true);
        std::vector<Row> rows;
        // Reads the rows in table order. Only blanks at the end are cut, so a blank at the start
        // of a value, as in " 5", still shows up in the comparison.
        for (t.GoTop(); !t.Eof(); t.SkipNext())
            rows.push_back({rt::RTrim(t.FieldGet("DTE").AsText()), rt::RTrim(t.FieldGet("NAME").AsText()),
                            rt::RTrim(t.FieldGet("AMOUNT").AsText())});
        return rows;
    }
    // RFILE can be had exclusively: the import closed it.
    static bool Closed() { return !rdd::DBSERVER("RFILE", false).Status(); }

    // Holds the answers for the file dialogs and records each dialog shown, with its filters and
    // owner.
    gui::testing::ScriptedFileDialogs files_;
};

TEST_F(ImportWindow, ThreeLinesReadBackValueForValueAndTwiceMakesSix) {
    Write("sales.csv", "01/02/2006,SMITH,125.50\r\n01/03/2006,JONES,99\r\n01/04/2006,O'NEIL,0.75\r\n");
    Import(fs::absolute("sales.csv").string());
    const std::vector<Row> three{{"01/02/2006", "SMITH", "125.50"},
                                 {"01/03/2006", "JONES", "99"},
                                 {"01/04/2006", "O'NEIL", "0.75"}};
    EXPECT_EQ(Rows(), three);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "Yes");
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    ASSERT_EQ(files_.Shown().size(), 1u);
    EXPECT_EQ(files_.Shown()[0].filters, std::vector<std::string>{"*.csv"});
    EXPECT_EQ(files_.Shown()[0].owner, Window());
    EXPECT_TRUE(Closed());

    // The window stays open for the next file; the rows add up.
    Import(fs::absolute("sales.csv").string());
    std::vector<Row> six = three;
    six.insert(six.end(), three.begin(), three.end());
    EXPECT_EQ(Rows(), six);
    EXPECT_EQ(Texts(boxes_.Shown()), (std::vector<std::string>{"Yes", "Yes"}));
}

TEST_F(ImportWindow, CancelDoesNothingAndSaysNothing) {
    Import("");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(boxes_.Shown().empty());
    // One dialog was shown, so the click did reach the button and the empty table is the result of
    // the Cancel.
    EXPECT_EQ(files_.Shown().size(), 1u);
    EXPECT_NE(Window(), nullptr);
}

TEST_F(ImportWindow, ByKeysEnterOnTheButtonImportsAndCtrlF4Closes) {
    Write("sales.csv", "01/02/2006,SMITH,125.50\n");
    files_.Answer(fs::absolute("sales.csv").string());
    // A QPointer becomes null when its object is deleted, so the last check holds whether the
    // window has been deleted or is only closed.
    QPointer<tools::DOWNLOAD_FILE> window = Window();
    ASSERT_TRUE(window);
    QPushButton* button = window->ControlAs<gui::PUSHBUTTON>("PUSHBUTTON1")->Button();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"01/02/2006", "SMITH", "125.50"}}));
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"Yes"});
    QTest::keyClick(button, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(!window || window->IsClosed());
}

TEST_F(ImportWindow, RfileHeldExclusivelyElsewhereIsNamedAndNothingIsRead) {
    Write("sales.csv", "01/02/2006,SMITH,125.50\n");
    // The second argument asks for an exclusive open. The file to import exists and is well
    // formed, so the table in use is the only reason left for a refusal.
    Holder holder("RFILE", false, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder.Holding());
    Import(fs::absolute("sales.csv").string());
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"RFILE.DBF is in use by another user"});
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
}

// A file a clerk might pick, and what RFILE holds afterwards.
struct Hostile {
    // Also the name of the test, and the test compares it with "MissingFile" and "Folder" to
    // decide what to put on disk. Renaming either of those rows changes what is tested.
    const char* what;
    std::string bytes;       // written to the file; ignored for a missing file or a folder
    std::vector<Row> rows;
    std::string box;         // the one box shown
    // Stands last with a default, so that only a row needing another file name has to give one.
    const char* name = "in.csv";
};

// Must stay above the table: objects in one file are initialised in order, and a row of the table
// copies this string.
const std::string kLong(10000, 'X');

// Some literals are split because a hex escape takes every hex digit after it: "\xa3" "5" in one
// piece would be a single escape. The NUL row gives its length, 8, since the text would otherwise
// end at the NUL. In LongLineCutToTheFields, 10000 letters are cut to the 10 that fit each field.
// Blanks before an opening quote are dropped, but an unquoted " 5" keeps its blank.
const Hostile kHostile[] = {
    {"QuotedComma", "\"1/2/06\",\"SMITH, JR\",\"5\"\n", {{"1/2/06", "SMITH, JR", "5"}}, "Yes"},
    {"DoubledQuote", "a,\"say \"\"hi\"\"\",b\n", {{"a", "say \"hi\"", "b"}}, "Yes"},
    {"LongLineCutToTheFields", kLong + "," + kLong + "\n", {{"XXXXXXXXXX", "XXXXXXXXXX", ""}}, "Yes"},
    {"NulByteReadAsBlank", std::string("a\0b,c,d\n", 8), {{"a b", "c", "d"}}, "Yes"},
    {"LoneCrEndsALine", "a,b,c\rd,e,f", {{"a", "b", "c"}, {"d", "e", "f"}}, "Yes"},
    {"EmptyLinesSkipped", "a,b,c\r\n\r\n\n  \nd,e,f\n", {{"a", "b", "c"}, {"d", "e", "f"}}, "Yes"},
    {"MoreValuesThanFields", "a,b,c,d,e\n", {{"a", "b", "c"}}, "Yes"},
    {"FewerValuesThanFields", "a\nb,c\n", {{"a", "", ""}, {"b", "c", ""}}, "Yes"},
    {"BytesStoredAsRead", "caf\xe9,\xa3" "5,x\n", {{"caf\xe9", "\xa3" "5", "x"}}, "Yes"},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "01/02/2006,SMITH,5\n", {{"01/02/2006", "SMITH", "5"}}, "Yes"},
    {"EndOfFileMarkOnlyAtTheEnd", "a\x1A" "b,c,d\n\x1A", {{"a\x1A" "b", "c", "d"}}, "Yes"},
    {"BlanksBeforeAnOpeningQuote", "1/2/06, \"SMITH, JR\", 5\n", {{"1/2/06", "SMITH, JR", " 5"}}, "Yes"},
    {"EmptyFile", "", {}, "Yes"},
    {"MissingFile", "", {}, "missing.csv not found"},
    // "\" is a character of a file name, not a folder separator.
    {"BackslashInTheName", "a,b,c\n", {{"a", "b", "c"}}, "Yes", "we\\ird.csv"},
    {"Folder", "", {}, "folder.csv cannot be read"},
};

class ImportHostile : public ImportWindow, public ::testing::WithParamInterface<Hostile> {};

TEST_P(ImportHostile, StoresWhatTheLinesSayOrSaysWhyNot) {
    const Hostile& h = GetParam();
    std::string file = fs::absolute(h.name).string();
    // A missing file is simply never written. For the folder, the assignment inside the call also
    // sets the path handed to the import.
    if (std::string(h.what) == "MissingFile") file = fs::absolute("missing.csv").string();
    else if (std::string(h.what) == "Folder") fs::create_directory(file = fs::absolute("folder.csv").string());
    else Write(file, h.bytes);
    Import(file);
    EXPECT_EQ(Rows(), h.rows);
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{h.box});
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    // The table must be free again after a refused file as well as after an import.
    EXPECT_TRUE(Closed());
}

// The test names come from the rows, so each must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Files, ImportHostile, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace frametest
