/*
 * Runs the report program as a separate process on a temporary folder tree and reads back what it
 * printed. The constructor makes the tree with its empty tables and writes the ini entry that
 * leads a run started in `elsewhere_` to `data_`; the destructor removes it all. A test fills
 * tables first, then calls `Run`, which waits and collects the outputs, or `Start`, which does not
 * wait. `SetControl` needs the control table to exist, so a report run comes before it. PDFs are
 * read through the pdftotext and pdfinfo commands, and `PdfLines` builds its lines and cells from
 * the placed words of `PdfWords`.
 */
#include "runtime_fixture.h"

#include "private_print_service.h"

#include "rdd/dbserver.h"
#include "runtime/profile.h"
#include "tables/table_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; `Start` copies the child's environment from it.
extern char** environ;

namespace fs = std::filesystem;

namespace qztruntest {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Within single quotes the shell expands nothing, and only a single quote itself needs care: it
// closes the quotes, adds an escaped one and opens them again, so `it's` becomes `'it'\''s'`.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Returns standard output only. The exit status is dropped, so a command that could not run looks
// like one that printed nothing.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Started on the first run that needs it, ended when the program ends.
const std::string& SharedPrintService() {
    static const testsupport::PrivatePrintService service;
    // Checked at each call, so every test that needs the service reports its error, not just the
    // first one.
    EXPECT_TRUE(service.Running()) << service.Error();
    return service.Server();
}

}  // namespace

RuntimeTest::RuntimeTest() {
    // `mkdtemp` writes the unique name over the X's in place, so it needs a buffer of its own that
    // may be changed.
    std::string tmpl = (fs::temp_directory_path() / "qztrun-XXXXXX").string();
    const std::string root = mkdtemp(tmpl.data());
    data_ = root + "/data";
    elsewhere_ = root + "/elsewhere";
    config_ = root + "/config";
    fs::create_directories(data_);
    fs::create_directories(elsewhere_);
    fs::create_directories(config_ + "/quennet");
    // `CreateAllTableFiles` is given no folder and works in the current one, hence the move there
    // and back. The current folder belongs to the whole process, so nothing else may depend on it
    // meanwhile.
    const fs::path old = fs::current_path();
    fs::current_path(data_);
    std::string error;
    // Not an ASSERT, because those return from the function and cannot be used in a constructor.
    EXPECT_TRUE(tables::CreateAllTableFiles(&error)) << error;
    fs::current_path(old);
    // The entry the program writes at its start.
    rt::SetWindowsFolderForTesting(config_ + "/quennet/");
    rt::WritePrivateProfileString("Defaults", "DataDir", data_ + "/", "qzt.ini");
    rt::SetWindowsFolderForTesting("");
}

RuntimeTest::~RuntimeTest() {
    // With an error code `remove_all` reports failure without throwing, which a destructor must
    // not do. The parent of `data_` is the root of all three folders.
    std::error_code ec;
    fs::remove_all(fs::path(data_).parent_path(), ec);
}

Started RuntimeTest::Run(const std::vector<std::string>& args) {
    // The shared service is started only if this test has not set its own.
    const std::string& printer = printService_.empty() ? SharedPrintService() : printService_;
    // The `cd` and the two variables affect only the shell that `std::system` starts; the test
    // program's own folder and environment stay as they are. If the `cd` fails, the program is not
    // started and the status is not 0.
    std::string command = "cd " + Quote(elsewhere_) + " && XDG_CONFIG_HOME=" + Quote(config_) +
                          " CUPS_SERVER=" + Quote(printer) + " " + Quote(QZTRUN_PROGRAM);
    for (const auto& a : args) command += " " + Quote(a);
    const std::string out = elsewhere_ + "/out.txt", err = elsewhere_ + "/err.txt";
    command += " >" + Quote(out) + " 2>" + Quote(err);
    Started s;
    const int raw = std::system(command.c_str());
    // -1 stands for a shell that could not be started or did not exit normally, so it cannot be
    // mistaken for an exit code.
    s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    s.out = Slurp(out);
    s.err = Slurp(err);
    return s;
}

pid_t RuntimeTest::Start(const std::vector<std::string>& args) {
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a copy of a process with threads.
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + config_};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) env.push_back(*e);
    std::vector<std::string> argv = {QZTRUN_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> envp, argp;
    // These point into the strings' own buffers, so `env` and `argv` must not change from here
    // until `execve`. The null pointers added below mark the end of each list.
    for (auto& e : env) envp.push_back(e.data());
    for (auto& a : argv) argp.push_back(a.data());
    envp.push_back(nullptr);
    argp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        // `_exit` rather than `exit`, which would run the static destructors in the child's copy,
        // the shared print service's among them.
        if (chdir(elsewhere_.c_str()) != 0 || null < 0) _exit(127);
        dup2(null, 1);
        dup2(null, 2);
        // A signal ignored in the test program would stay ignored through `execve`, and so would
        // the blocked set cleared below; either could keep the child from being stopped.
        for (int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(argp[0], argp.data(), envp.data());
        // Reached only when `execve` failed, as it does not return otherwise. The parent sees
        // status 127 when it waits.
        _exit(127);
    }
    return pid;
}

void RuntimeTest::WriteRaw(const std::string& table, long recno, const std::string& field, const std::string& text) {
    size_t offset = 0, width = 0;
    {
        // Opened only to learn where the field lies, and closed at the end of the block before the
        // file is written directly.
        rdd::DBSERVER t(data_ + "/" + table, false, true);
        ASSERT_EQ(t.Status(), nullptr) << table;
        size_t at = 1;  // after the deletion mark
        for (const rdd::DbField& f : t.Fields()) {
            // The offset is the sum of the lengths before the field, plus the mark: after fields
            // of 5 and 8 characters the third starts at 14. A width still 0 after the loop means
            // that the table has no such field.
            if (f.name == field) offset = at, width = size_t(f.length);
            at += size_t(f.length);
        }
    }
    ASSERT_GT(width, 0u) << field;
    ASSERT_LE(text.size(), width) << text;
    std::fstream file(data_ + "/" + table, std::ios::binary | std::ios::in | std::ios::out);
    unsigned char head[12];
    file.read(reinterpret_cast<char*>(head), sizeof head);
    // The dBase header keeps its own length in bytes 8 and 9 and the record length in 10 and 11,
    // low byte first.
    const size_t header = head[8] | head[9] << 8, record = head[10] | head[11] << 8;
    // Records count from 1. With a header of 193 bytes, records of 60 and offset 14, record 2's
    // field starts at 193 + 60 + 14 = 267.
    file.seekp(std::streamoff(header + record * size_t(recno - 1) + offset));
    file << std::string(width - text.size(), ' ') << text;
    ASSERT_TRUE(file.good());
}

void RuntimeTest::AddDealer(long id, const std::string& name) {
    rdd::DBSERVER dealers(data_ + "/Name.dbf", true);
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_EQ(dealers.Status(), nullptr);
    ASSERT_TRUE(dealers.Append());
    dealers.FieldPut("ID_NO", rt::Value(id));
    dealers.FieldPut("NAME", rt::Value(name));
    dealers.FieldPut("USMAINT", rt::Value(std::string("M-") + std::to_string(id)));
    dealers.Commit();
}

void RuntimeTest::AddRows(const std::string& table, const std::vector<SampleRow>& rows) {
    rdd::DBSERVER t(data_ + "/" + table, true);
    ASSERT_EQ(t.Status(), nullptr) << table;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SampleRow& r = rows[i];
        const std::string number = std::to_string(i + 1);
        ASSERT_TRUE(t.Append());
        // Both counts start again for each row. `place` counts every field, DLR_ID included, and
        // `amounts` only the numeric ones with two decimals.
        int amounts = 0, place = 0;
        for (const rdd::DbField& f : t.Fields()) {
            ++place;
            // Tested before the types, so that the dealer's id is not replaced by a generated
            // value that would match no dealer.
            if (f.name == "DLR_ID") t.FieldPut(f.name, rt::Value(r.dealer));
            else if (f.type == 'C' && !r.name.empty()) t.FieldPut(f.name, rt::Value(r.name));
            else if (f.type == 'C') {
                // For PREFIX in a field 5 wide, row 1 has room for 4 letters and gives "PREF1".
                // When the number alone fills the field the room is 0 and no letters are kept.
                const size_t room = size_t(f.length) > number.size() ? size_t(f.length) - number.size() : 0;
                t.FieldPut(f.name, rt::Value(f.name.substr(0, room) + number));
            } else if (f.type == 'D') t.FieldPut(f.name, rt::Value(r.date));
            else if (f.type == 'N' && f.decimals == 2) t.FieldPut(f.name, rt::Value(r.amount * ++amounts, 2));
            else if (f.type == 'N') {
                // Fourth place and row 1 give 41; in a field one digit wide the limit is 10 and 41
                // % 10 leaves 1. Values of neighbouring fields stay apart for up to ten rows: row
                // 11 of place 4 would be 51, the same as row 1 of place 5.
                long whole = place * 10 + long(i + 1), limit = 1;
                for (int d = 0; d < f.length; ++d) limit *= 10;
                t.FieldPut(f.name, rt::Value(whole % limit));
            }
        }
        if (r.deleted) t.Delete();
        t.Commit();
    }
}

void RuntimeTest::SetControl(int number, const char* field, const rt::Value& value) {
    rdd::DBSERVER control(data_ + "/QZT_CTRL.dbf", true);
    ASSERT_EQ(control.Status(), nullptr);
    ASSERT_TRUE(control.GoTo(number));
    ASSERT_TRUE(control.FieldPut(field, value));
    control.Commit();
}

std::vector<std::string> RuntimeTest::ReportFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    // Given an error code, a missing folder yields an empty list instead of an exception, so a
    // test can ask before anything was printed.
    for (const auto& e : fs::directory_iterator(data_ + "/reports", ec)) files.push_back(e.path().string());
    // The order of a directory listing is unspecified.
    std::sort(files.begin(), files.end());
    return files;
}

std::string RuntimeTest::PdfText(const std::string& pdf, int page) {
    std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    // `-layout` keeps a table row on one text line, which tests that count lines rely on.
    return Output("pdftotext -layout -enc UTF-8" + range + " " + Quote(pdf) + " - 2>/dev/null");
}

std::vector<Word> RuntimeTest::PdfWords(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    const std::string html =
        Output("pdftotext -bbox -enc UTF-8 -f " + p + " -l " + p + " " + Quote(pdf) + " - 2>/dev/null");
    // Reads the first such attribute at or after `from`; the 2 passes the `="` after its name.
    // Starting at a word's own tag gives that word's values.
    auto number = [&](size_t from, const char* name) {
        const size_t at = html.find(std::string(name) + "=\"", from);
        return at == std::string::npos ? 0.0 : std::atof(html.c_str() + at + std::strlen(name) + 2);
    };
    std::vector<Word> words;
    for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const size_t open = html.find('>', at), close = html.find("</word>", at);
        if (open == std::string::npos || close == std::string::npos) break;
        // The text as written, its markup's escapes undone.
        std::string text = html.substr(open + 1, close - open - 1);
        for (const auto& [escape, plain] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                            {"&apos;", "'"}, {"&#39;", "'"}})
            for (size_t e = text.find(escape); e != std::string::npos; e = text.find(escape, e + 1))
                text.replace(e, std::strlen(escape), plain);
        words.push_back({text, number(at, "xMin"), number(at, "yMin"), number(at, "xMax"), number(at, "yMax")});
    }
    return words;
}

std::vector<Line> RuntimeTest::PdfLines(const std::string& pdf, int page) {
    std::vector<Word> words = PdfWords(pdf, page);
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.top < b.top; });
    std::vector<std::vector<Word>> rows;
    for (const Word& w : words) {
        // Measured from the line's first word, not the one before, so small steps cannot add up:
        // tops of 100, 101.5 and 102.5 give two lines, the last being 2.5 below the first.
        if (rows.empty() || w.top - rows.back().front().top > 2) rows.emplace_back();
        rows.back().push_back(w);
    }
    std::vector<Line> lines;
    for (auto& row : rows) {
        std::sort(row.begin(), row.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
        Line& line = lines.emplace_back();
        // A word joins the cell before it when the gap is under 5 points, with up to half a point
        // of overlap allowed. After a cell ending at 80, a word at 83 is joined, one at 86 starts
        // a new cell, and one at 79 overlaps and stays apart.
        for (const Word& w : row) {
            // Words that overlap stay apart, so that a test sees them.
            if (!line.empty() && w.left > line.back().right - 0.5 && w.left - line.back().right < 5) {
                line.back().text += " " + w.text;
                line.back().right = std::max(line.back().right, w.right);
            } else {
                line.push_back(w);
            }
        }
    }
    return lines;
}

std::string RuntimeTest::Joined(const Line& line) {
    std::string text;
    for (const Word& w : line) text += (text.empty() ? "" : " ") + w.text;
    return text;
}

int RuntimeTest::PdfPages(const std::string& pdf) {
    const std::string info = Output("pdfinfo " + Quote(pdf) + " 2>/dev/null");
    const size_t at = info.find("Pages:");
    // The 6 passes "Pages:", and `atoi` skips the blanks after it. -1 means that pdfinfo gave no
    // count, which differs from any real one.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

}  // namespace qztruntest
