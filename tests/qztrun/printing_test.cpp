// A printed report goes to the print service's default printer as one job,
// its PDF kept in "reports" as the record; when the job does not reach the
// printer, the PDF stays, standard error says why and where it is, and the
// exit status is not 0.
#include "runtime_fixture.h"

#include "private_print_service.h"

#include <fstream>
#include <memory>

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

}  // namespace
}  // namespace qztruntest
