// A printed report goes to the print service's default printer as one job,
// its PDF kept in "reports" as the record; when the job does not reach the
// printer, the PDF stays, standard error says why and where it is, and the
// exit status is not 0.
#include "runtime_fixture.h"

#include "private_print_service.h"

#include "gui/boxreport.h"
#include "qztrun/printer_job.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace qztruntest {
namespace {

using testsupport::PrivatePrintService;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Printing : public RuntimeTest {
protected:
    void ThreeContracts() {
        AddDealer(12, "BAYSIDE AUTO");
        AddRows("ETCH.DBF", {{.name = "SMITH", .amount = 199}, {.name = "JONES", .amount = 199},
                             {.name = "BROWN", .amount = 250.5}});
    }
};

TEST_F(Printing, TheBatchReachesTheDefaultPrinterAsOneJobAndItsCopiesAsPages) {
    PrivatePrintService printer;
    ASSERT_TRUE(printer.Running()) << printer.Error();
    printService_ = printer.Server();
    ThreeContracts();
    Started s = RunReport(1);
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.err, "");
    std::vector<std::string> jobs = printer.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(ReportFiles().size(), 1u);
    const std::string record = ReportFiles()[0];
    EXPECT_EQ(s.out, record + "\n");
    // The job is the record, byte for byte.
    EXPECT_EQ(Bytes(jobs[0]), Bytes(record));
    const std::string text = PdfText(jobs[0]);
    for (const char* expected : {"AFI Etch", "SMITH", "JONES", "BROWN", "648.50", "Total, 3 contracts"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    const int pages = PdfPages(jobs[0]);
    EXPECT_EQ(pages, 1);

    SetControl(1, "RI_COPIES", rt::Value(2L));
    s = RunReport(1);
    ASSERT_EQ(s.status, 0) << s.err;
    jobs = printer.Jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(PdfPages(jobs[1]), 2 * pages);
    EXPECT_EQ(ReportFiles().size(), 2u);
}

struct NotReached {
    const char* what;
    PrivatePrintService::Options options;
    bool stopService;  // the service ended before the run
    const char* why;
};

class NotPrinted : public Printing, public ::testing::WithParamInterface<NotReached> {};

TEST_P(NotPrinted, ThePdfStaysAndTheClerkIsToldWhereItIs) {
    const NotReached& c = GetParam();
    PrivatePrintService printer(c.options);
    ASSERT_TRUE(printer.Running()) << printer.Error();
    if (c.stopService) printer.Stop();
    printService_ = printer.Server();
    ThreeContracts();
    const Started s = RunReport(1);
    EXPECT_NE(s.status, 0);
    ASSERT_EQ(ReportFiles().size(), 1u);
    const std::string record = ReportFiles()[0];
    EXPECT_EQ(s.err, "QZTRUN: report 1: not printed: " + std::string(c.why) + "; the report is in " + record + "\n");
    EXPECT_NE(PdfText(record).find("Total, 3 contracts"), std::string::npos);
    if (!c.stopService) {
        EXPECT_TRUE(printer.Jobs().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotPrinted,
    ::testing::Values(
        NotReached{"NoDefaultPrinter", {.isDefault = false}, false, "no printer is set up as the default printer"},
        NotReached{"ServiceStopped", {}, true, "the print service is not running"},
        NotReached{"QueueNotAccepting", {.accepting = false}, false,
                   "the printer Quennet-Test is not accepting jobs"},
        NotReached{"QueueStopped", {.stopped = true}, false, "the printer Quennet-Test is stopped"}),
    [](const auto& info) { return std::string(info.param.what); });

// A program started in the background, ended by its process id.
struct Background {
    pid_t pid = -1;
    Background(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& folder, const std::string& errors, int keepOpen = -1) {
        pid = fork();
        if (pid != 0) return;
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
        if (!errors.empty() && !freopen(errors.c_str(), "w", stderr)) _exit(127);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepOpen) close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    bool Running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    // Waits up to 30 seconds for the end; the exit status, -1 for an end
    // by a signal or no end (the program is then ended).
    int Wait() {
        int raw = 0;
        for (int i = 0; i < 1200 && pid > 0; ++i) {
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return -1;
    }
    ~Background() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// Xvfb on a free display number, which it writes once it is ready; "" when
// it did not start.
std::string StartScreen(std::vector<std::unique_ptr<Background>>* screens) {
    int ready[2];
    if (pipe(ready) != 0) return "";
    screens->push_back(std::make_unique<Background>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp"},
        std::vector<std::string>{}, "", "/dev/null", ready[1]));
    close(ready[1]);
    char number[16] = {};
    const ssize_t n = read(ready[0], number, sizeof number - 1);
    close(ready[0]);
    return n > 0 ? ":" + std::string(number, strcspn(number, "\n")) : "";
}

// With a display the clerk also sees a message box: the runtime waits on
// it, its line on standard error already written. The box reports itself
// as the program's boxes do.
TEST_F(Printing, WithADisplayTheLineIsWrittenAndABoxWaitsForTheClerk) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    ThreeContracts();
    // A display of its own. One that does not answer (its number's socket
    // held by another server of the machine) is passed over, its Xvfb kept
    // running so that the next one picks another number.
    std::vector<std::unique_ptr<Background>> screens;
    std::string errors;
    std::string record;  // the PDF of the last attempt
    std::string reported;  // the box's report of the last attempt
    bool waiting = false;
    for (int attempt = 0; attempt < 4 && !waiting; ++attempt) {
        const std::vector<std::string> before = ReportFiles();
        const std::string display = StartScreen(&screens);
        ASSERT_NE(display, "") << "Xvfb did not start";
        const std::string file = elsewhere_ + "/errors" + std::to_string(attempt) + ".txt";
        const std::string boxes = elsewhere_ + "/boxes" + std::to_string(attempt) + ".jsonl";
        Background runtime({QZTRUN_PROGRAM, "QZT_CTRL.dbf", "1", "/B"},
                           {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + config_,
                            "CUPS_SERVER=" + PrivatePrintService::Missing(), "QGUI_BOX_REPORT=" + boxes},
                           elsewhere_, file);
        for (int i = 0; i < 400 && Bytes(file).find('\n') == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        for (int i = 0; i < 200 && Bytes(boxes).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        waiting = runtime.Running();
        errors = Bytes(file);
        reported = Bytes(boxes);
        // Attempts within one second name their PDFs "... (2).pdf" and so
        // on, which sort before the first: this attempt's is the new one.
        record.clear();
        for (const std::string& f : ReportFiles())
            if (std::find(before.begin(), before.end(), f) == before.end()) record = f;
    }
    EXPECT_TRUE(waiting) << errors;
    ASSERT_FALSE(record.empty());
    // The first line; the toolkit may add its own after it.
    EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
              "QZTRUN: report 1: not printed: the print service is not running; the report is in " + record + "\n");
    const QJsonObject box = QJsonDocument::fromJson(QByteArray::fromStdString(reported)).object();
    EXPECT_EQ(box["title"].toString().toStdString(), "Report not printed") << reported;
    EXPECT_EQ(box["text"].toString().toStdString(),
              "The report was not printed: the print service is not running.\n\nIt is saved in " + record);
    EXPECT_TRUE(box["inside"].toBool()) << reported;
}

// The box says why and where the PDF is with its whole text, wrapped inside
// the path's long words, in a box inside the screen, as the program's boxes
// do; Enter closes it.
TEST(NotPrintedBox, ShowsALongFolderNameWholeInsideTheScreen) {
    static int argc = 1;
    static char name[] = "qztrun_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    std::string folder;
    while (folder.size() < 150) folder += "Dealership";
    const std::string pdf = "/home/clerk/" + folder + "/data/reports/01 AFI Etch 03-07-2026 10-15-00.pdf";
    const std::unique_ptr<QMessageBox> box(qztrun::NewNotPrintedBox("the print service is not running", pdf));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const gui::ShownBox shown = gui::MeasureShownBox(*box);
    EXPECT_EQ(shown.title.toStdString(), "Report not printed");
    EXPECT_EQ(shown.text.toStdString(),
              "The report was not printed: the print service is not running.\n\nIt is saved in " + pdf);
    EXPECT_LE(shown.needed.width(), shown.shown.width());
    EXPECT_LE(shown.needed.height(), shown.shown.height());
    EXPECT_FALSE(shown.scrolls);
    EXPECT_TRUE(shown.inside);
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->standardButton(box->clickedButton()), QMessageBox::Ok);
}

// A display named but not there (its server gone): the line, no box, and
// the runtime ends by itself rather than the toolkit ending it.
TEST_F(Printing, ADisplayThatIsGoneGetsTheLineAndNoBox) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    ThreeContracts();
    std::vector<std::unique_ptr<Background>> screens;
    const std::string display = StartScreen(&screens);
    ASSERT_NE(display, "") << "Xvfb did not start";
    screens.clear();
    const std::string file = elsewhere_ + "/errors.txt";
    Background runtime({QZTRUN_PROGRAM, "QZT_CTRL.dbf", "1", "/B"},
                       {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + config_,
                        "CUPS_SERVER=" + PrivatePrintService::Missing()},
                       elsewhere_, file);
    EXPECT_EQ(runtime.Wait(), 1);
    ASSERT_EQ(ReportFiles().size(), 1u);
    EXPECT_EQ(Bytes(file), "QZTRUN: report 1: not printed: the print service is not running; the report is in " +
                               ReportFiles()[0] + "\n");
}

}  // namespace
}  // namespace qztruntest
