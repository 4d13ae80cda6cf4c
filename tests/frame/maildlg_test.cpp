// The mail dialog: Send with and without the mail client, what it leaves
// in the temporary folder, the body as Rich Text Format read back by a
// reader of its own, the failed write, and the minimum size.
#include "programfolder.h"

#include "frame/maildlg.h"

#include "gui/controls.h"
#include "gui/richedit.h"
#include "runtime/sendmail.h"
#include "runtime/winreg.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using frametest::Settle;

// A small reader of Rich Text Format, independent of the writer: checks
// that groups balance and the header is there, and gives the text (in
// Unicode, from \'hh in Windows-1252 and \uN) with the runs that are bold.
struct RtfText {
    // Stays false on each early return of ReadRtf, so a text given up halfway never passes for a
    // whole one.
    bool wellFormed = false;
    std::u16string text;
    std::vector<std::u16string> boldRuns;
};

// Only 0x80 to 0x9F differ from Unicode's first 256 characters and need the table: 0x80 gives
// 0x20AC, the euro sign, while 0xE9 stays 0xE9. The five bytes without a character there map to
// themselves.
char16_t FromWindows1252(unsigned char b) {
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b);
}

// Walks the text once, keeping a stack of formatting states: an opening brace copies the top one,
// a closing brace drops it, so bold and skip end with their group. Control words change the top
// state or put a character; words not listed are passed over. It returns early, with what was read
// so far, when the structure breaks.
RtfText ReadRtf(const std::string& rtf) {
    RtfText out;
    if (!rtf.starts_with("{\\rtf1")) return out;
    struct State {
        bool bold = false;
        bool skip = false;  // font and colour tables
    };
    // One state lies below the first group, so the stack holds depth + 1 entries and back() is
    // valid even outside all groups.
    std::vector<State> stack{{}};
    std::u16string run;
    int skipChars = 0;  // the stand-ins after \uN
    auto put = [&](char16_t c) {
        if (stack.back().skip) return;
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        out.text += c;
        if (stack.back().bold) run += c;
        else if (!run.empty()) out.boldRuns.push_back(std::exchange(run, {}));
    };
    size_t i = 0;
    int depth = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            stack.push_back(stack.back());
            ++depth, ++i;
        } else if (c == '}') {
            // Checked before the pop, so a closing brace too many returns while the bottom state
            // is still there.
            if (--depth < 0) return out;
            stack.pop_back();
            // A run that ends with its group is stored here, since no plain character need follow
            // it. If the outer group is bold too, the run goes on.
            if (!run.empty() && (stack.empty() || !stack.back().bold)) out.boldRuns.push_back(std::exchange(run, {}));
            ++i;
            // After the outermost group only line ends may follow; anything else makes the text
            // malformed.
            if (depth == 0 && i < rtf.size() && rtf.find_first_not_of("\r\n", i) != std::string::npos) return out;
        } else if (c == '\\') {
            ++i;
            if (i >= rtf.size()) return out;
            const char n = rtf[i];
            if (n == '\\' || n == '{' || n == '}') {
                put(char16_t(n));
                ++i;
            } else if (n == '\'') {
                if (i + 2 >= rtf.size() + 0) return out;
                put(FromWindows1252(static_cast<unsigned char>(std::stoi(rtf.substr(i + 1, 2), nullptr, 16))));
                // Passes the quote and the two hex digits; the backslash was passed above.
                i += 3;
            } else if (std::isalpha(static_cast<unsigned char>(n))) {
                size_t start = i;
                while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
                const std::string word = rtf.substr(start, i - start);
                size_t numStart = i;
                if (i < rtf.size() && rtf[i] == '-') ++i;
                while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
                const std::string num = rtf.substr(numStart, i - numStart);
                // One space after a control word only ends the word and is not text: "\pard A"
                // gives "A".
                if (i < rtf.size() && rtf[i] == ' ') ++i;
                if (word == "fonttbl" || word == "colortbl") stack.back().skip = true;
                else if (word == "b") stack.back().bold = num != "0";
                else if (word == "plain") stack.back().bold = false;
                else if (word == "par" || word == "line") put(u'\n');
                else if (word == "tab") put(u'\t');
                else if (word == "u") {
                    put(char16_t(std::stoi(num)));
                    skipChars = 1;
                }
            } else {
                ++i;  // a control symbol of no interest here
            }
        } else {
            // Raw line breaks in the file are layout only; breaks in the text come as \par or
            // \line.
            if (c != '\r' && c != '\n') put(char16_t(static_cast<unsigned char>(c)));
            ++i;
        }
    }
    out.wellFormed = depth == 0;
    return out;
}

TEST(RtfReaderTest, ReadsWhatItShould) {
    RtfText t = ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard A{\\b B\\'e9}\\u8364?\\par}");
    EXPECT_TRUE(t.wellFormed);
    EXPECT_EQ(t.text, u"AB\u00e9\u20ac\n");
    EXPECT_EQ(t.boldRuns, std::vector<std::u16string>{u"B\u00e9"});
    // The first text ends with depth 1, one group still open; the second has a brace left over
    // after depth 0.
    EXPECT_FALSE(ReadRtf("{\\rtf1{\\b x}").wellFormed);
    EXPECT_FALSE(ReadRtf("{\\rtf1 x}}").wellFormed);
}

// Types a text as keys; characters that no key of the test's keyboard
// gives arrive as their text, as an input method sends them.
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) QTest::keyClick(w, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class MailDlgTest : public frametest::ProgramFolder {
protected:
    void SetUp() override {
        // The folder's name holds "TMP" on purpose: a body name made by replacing the first "TMP"
        // in the path would point into another folder.
        tmp_ = Path() + "/TMPfolder";
        fs::create_directory(tmp_);
        old_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", tmp_.c_str(), 1);
        // The handler notes each path and answers with accept as it stands at the time of the
        // call, so a test can change it between two dialogs. It captures the fixture, so TearDown
        // must take it out again.
        rt::SetSendMailHandlerForTesting([this](const std::string& f) {
            handedOver.push_back(f);
            return accept;
        });
    }
    void TearDown() override {
        // An empty old_ stands for a variable that was not set, so it is removed instead of being
        // set to nothing.
        if (old_.empty()) unsetenv("TMPDIR");
        else setenv("TMPDIR", old_.c_str(), 1);
        rt::SetSendMailHandlerForTesting(nullptr);
        rt::RegDeleteKey(rt::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft");
    }
    static void InstallMailClient(const char* uninstall) {
        rt::HKEY key = 0;
        // ASSERT_EQ needs a void function and on failure leaves only this helper, not the test
        // that called it.
        ASSERT_EQ(rt::RegCreateKey(rt::HKEY_LOCAL_MACHINE,
                                   "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MSExchng", &key),
                  rt::ERROR_SUCCESS);
        rt::RegSetValueEx(key, "UninstallString", uninstall);
        rt::RegCloseKey(key);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(tmp_)) names.push_back(e.path().filename().string());
        // Directory order is not defined. Sorted, the .RTF of a mail comes before the .TMP with
        // the same stem, so files[0] is the body when one mail was sent.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Shows the dialog; while it runs, types into the entry (a bold run
    // in the middle) and presses Send.
    void TypeAndSend(frame::MAILDLG& dialog) {
        // Queued before Show, because Show does not return until the dialog is closed; the typing
        // runs from the dialog's own event loop. The focus is only recorded here, for the test to
        // check afterwards.
        QTimer::singleShot(0, [&] {
            auto* edit = static_cast<gui::RICHEDIT*>(dialog.Control("RICHEDIT1"))->Edit();
            typedIntoFocus = QTest::qWaitForWindowActive(dialog.Handle()) && edit->hasFocus();
            Type(edit, "Dear clerk, ");
            edit->setFontWeight(QFont::Bold);
            Type(edit, "urgent");
            edit->setFontWeight(QFont::Normal);
            Type(edit, QString::fromUtf8(" {price} 5\xe2\x82\xac \xce\xa9"));
            QTest::keyClick(edit, Qt::Key_Return);
            Type(edit, "Bye");
            QTest::mouseClick(dialog.Control("PBSEND")->Handle(), Qt::LeftButton);
        });
        dialog.Show();
        Settle();
    }
    std::string tmp_, old_;
    std::vector<std::string> handedOver;
    bool accept = true;
    bool typedIntoFocus = false;
};

TEST_F(MailDlgTest, WithoutTheMailClientYesKeepsTheBodyAsRtf) {
    // The answer must be set before the dialog runs, as the question comes up inside TypeAndSend.
    boxes.Answer(gui::IDYES);
    frame::MAILDLG dialog(nullptr);
    EXPECT_FALSE(dialog.QUERYKEY());
    TypeAndSend(dialog);
    EXPECT_TRUE(typedIntoFocus);
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_TRUE(handedOver.empty());
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    const std::string rtfName = files[0], tmpName = files[1];
    EXPECT_TRUE(rtfName.starts_with("msg") && rtfName.ends_with(".RTF")) << rtfName;
    // Both names without their four-character extensions must agree: the body takes its name from
    // the temporary file, which itself stays empty.
    EXPECT_EQ(tmpName.substr(0, tmpName.size() - 4), rtfName.substr(0, rtfName.size() - 4));
    EXPECT_EQ(fs::file_size(tmp_ + "/" + tmpName), 0u);
    // The folder's own "TMP" is left alone.
    const std::string body = tmp_ + "/" + rtfName;
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const gui::MessageBoxRequest& box = boxes.Shown().front();
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "MS Exchange not installed ! \nDo you want to save the mail to " + body + " ?");
    EXPECT_EQ(box.buttons, (std::vector<int>{gui::IDYES, gui::IDNO}));
    EXPECT_EQ(box.icon, gui::BoxIcon::None);

    std::ifstream in(body, std::ios::binary);
    const std::string rtf(std::istreambuf_iterator<char>(in), {});
    const RtfText read = ReadRtf(rtf);
    EXPECT_TRUE(read.wellFormed) << rtf;
    // Searched for, not compared whole, so that text the writer puts around the body does not
    // matter.
    EXPECT_NE(read.text.find(u"Dear clerk, urgent {price} 5\u20ac \u03a9\nBye"), std::u16string::npos) << rtf;
    EXPECT_EQ(read.boldRuns, std::vector<std::u16string>{u"urgent"}) << rtf;
    EXPECT_NE(rtf.find("\\'80"), std::string::npos);  // the euro sign in Windows-1252
    EXPECT_NE(rtf.find("\\u937?"), std::string::npos);  // omega is not in it
}

TEST_F(MailDlgTest, WithoutTheMailClientNoLeavesNothing) {
    boxes.Answer(gui::IDNO);
    frame::MAILDLG dialog(nullptr);
    TypeAndSend(dialog);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // The temporary file made before the question must be gone as well.
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(dialog.IsClosed());
}

TEST_F(MailDlgTest, WithTheMailClientTheBodyIsHandedOver) {
    InstallMailClient("C:\\exchng\\uninst.exe");
    frame::MAILDLG dialog(nullptr);
    EXPECT_TRUE(dialog.QUERYKEY());
    TypeAndSend(dialog);
    EXPECT_TRUE(boxes.Shown().empty());
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(handedOver, std::vector<std::string>{tmp_ + "/" + files[0]});
    EXPECT_TRUE(files[0].ends_with(".RTF"));

    // The hand-off refused: the clerk hears where the mail is kept.
    accept = false;
    frame::MAILDLG again(nullptr);
    TypeAndSend(again);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown().front().text.find("The mail could not be handed to the mail program. It is kept in "), 0u);
    // The refused mail keeps its two files next to the two of the first mail.
    EXPECT_EQ(Files().size(), 4u);
}

TEST_F(MailDlgTest, ABlankUninstallEntryCountsAsNoClient) {
    // The entry exists but holds only spaces, so finding it is not enough for QUERYKEY to answer
    // true.
    InstallMailClient("   ");
    frame::MAILDLG dialog(nullptr);
    EXPECT_FALSE(dialog.QUERYKEY());
}

// What stands at the body file's name when the question comes, once Send
// has made the temporary file: the body is written into none of them (a
// link is not followed), the clerk hears why, and no file of the mail stays.
TEST_F(MailDlgTest, ABodyFileThatCannotBeMadeNewIsReportedAndLeavesNothing) {
    const std::string victim = Path() + "/victim.txt", nowhere = Path() + "/nowhere.txt";
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"Folder", [](const std::string& body) { fs::create_directory(body); }},
        {"LinkToAFile", [&](const std::string& body) { fs::create_symlink(victim, body); }},
        {"DanglingLink", [&](const std::string& body) { fs::create_symlink(nowhere, body); }},
    };
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        // Each case starts with an empty folder, so the only .TMP file the handler can find is
        // that of the current dialog.
        fs::remove_all(tmp_);
        fs::create_directory(tmp_);
        {
            std::ofstream(victim, std::ios::trunc) << "untouched";
        }
        frame::MAILDLG dialog(nullptr);
        std::vector<gui::MessageBoxRequest> shown;
        std::string body;
        // Plays the clerk and the obstacle at once. The question is told from the later report by
        // its two buttons; at that moment the .TMP file exists and the body does not, so the
        // body's name is worked out from the former and the obstacle put there before Yes is
        // returned.
        gui::seams::SetMessageBoxHandler([&, &plant = plant](const gui::MessageBoxRequest& r) {
            shown.push_back(r);
            if (r.caption == "Error" && r.buttons.size() == 2) {
                for (const auto& e : fs::directory_iterator(tmp_))
                    if (e.path().extension() == ".TMP") body = frame::MailBodyFileName(e.path().string());
                plant(body);
                return gui::IDYES;
            }
            return gui::IDOK;
        });
        TypeAndSend(dialog);
        // The handler refers to locals of this turn of the loop and must be out before they go.
        gui::seams::SetMessageBoxHandler(nullptr);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].text, "Cannot write the mail to " + body);
        EXPECT_EQ(Files(), std::vector<std::string>{fs::path(body).filename().string()});  // only what was planted
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(fs::exists(nowhere));
    }
}

// The body is made as the temporary file is: readable by its owner alone,
// whatever the umask.
TEST_F(MailDlgTest, TheBodyIsReadableByItsOwnerAlone) {
    // With this umask a file made with the usual mode 0666 would come out as 0644, so the 0600
    // expected below must have been asked for by the code that makes the files.
    const mode_t old = umask(022);
    boxes.Answer(gui::IDYES);
    frame::MAILDLG dialog(nullptr);
    TypeAndSend(dialog);
    // Put back before the first assertion, since the umask belongs to the whole process and a
    // failed ASSERT leaves the test at once.
    umask(old);
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& f : files)
        EXPECT_EQ(fs::status(tmp_ + "/" + f).permissions(), fs::perms::owner_read | fs::perms::owner_write) << f;
}

// A temporary folder of any length the system takes holds both files;
// nothing lands in the current (data) folder.
TEST_F(MailDlgTest, ALongTemporaryFolderTakesTheFiles) {
    // Two names of 150 characters bring the path above 300, while each stays below the usual limit
    // of 255 for a single name.
    const std::string deep = tmp_ + "/" + std::string(150, 'd') + "/" + std::string(150, 'e');
    fs::create_directories(deep);
    setenv("TMPDIR", deep.c_str(), 1);
    boxes.Answer(gui::IDYES);
    frame::MAILDLG dialog(nullptr);
    TypeAndSend(dialog);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.find("MS Exchange not installed ! \nDo you want to save the mail to " + deep +
                                         "/msg"),
              0u)
        << boxes.Shown()[0].text;
    EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 2);
    for (const auto& e : fs::directory_iterator(fs::current_path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("msg")) << e.path();
}

TEST_F(MailDlgTest, CancelWritesNothing) {
    frame::MAILDLG dialog(nullptr);
    QTimer::singleShot(0, [&] {
        // Text is typed first, so that Cancel is tried on a mail that has something to lose.
        QTest::keyClicks(static_cast<gui::RICHEDIT*>(dialog.Control("RICHEDIT1"))->Edit(), "never sent");
        QTest::mouseClick(dialog.Control("PBCANCEL")->Handle(), Qt::LeftButton);
    });
    dialog.Show();
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(MailBodyFileNameTest, OnlyTheExtensionChanges) {
    // "TMP" in a folder or in the stem must stay. The last name has no extension: the dot in the
    // folder x.y must not be taken for one, and .RTF is added.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/msg1A2.TMP", "/tmp/msg1A2.RTF"},
        {"/home/TMP/TMPdir/msg3.TMP", "/home/TMP/TMPdir/msg3.RTF"},
        {"/tmp/msgTMP.TMP", "/tmp/msgTMP.RTF"},
        {"/x.y/msg4", "/x.y/msg4.RTF"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(frame::MailBodyFileName(in), out);
}

class MailDlgSizeTest : public frametest::ProgramFolder {};

TEST_F(MailDlgSizeTest, BelowTwoHundredPixelsItSnapsBack) {
    frame::MAILDLG dialog(nullptr);
    QWidget* d = dialog.Handle();
    struct Case {
        QSize asked;  // client size
        bool snaps;   // to 400 x 250 outside
    };
    // One side below 200 is enough to snap, as 300 x 199 shows; 200 x 200 is the smallest size
    // that stays.
    const Case cases[] = {
        {{150, 300}, true},
        {{300, 199}, true},
        {{500, 350}, false},
        {{200, 200}, false},
    };
    d->show();
    for (const Case& c : cases) {
        d->resize(c.asked);
        Settle();
        const QSize frame = d->frameGeometry().size() - d->size();
        // A snapped dialog is measured with its frame, one left alone by its client area, because
        // 400 x 250 is an outer size and the asked size an inner one.
        EXPECT_EQ(c.snaps ? d->size() + frame : d->size(), c.snaps ? QSize(400, 250) : c.asked)
            << c.asked.width() << "x" << c.asked.height();
        const int w = d->width(), h = d->height();
        // The controls follow the client size at 30 pixels from the sides. At 500 x 350 the entry
        // is 440 x 270, the buttons stand at y 310, and Cancel starts at x 400 and ends at 470.
        EXPECT_EQ(dialog.Control("RICHEDIT1")->Handle()->geometry(), QRect(30, 30, w - 60, h - 80));
        EXPECT_EQ(dialog.Control("PBSEND")->Handle()->geometry(), QRect(30, h - 40, 70, 25));
        EXPECT_EQ(dialog.Control("PBCANCEL")->Handle()->geometry(), QRect(w - 100, h - 40, 70, 25));
    }
    d->hide();
}

}  // namespace
