// A print stopped by a signal leaves no hidden part of its file behind, and
// a run removes the parts that earlier runs on its host left when they
// ended without a chance to (killed outright), but never a part that a
// running writer, or one on another host, is still writing.
#include "runtime_fixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace qztruntest {
namespace {

namespace fs = std::filesystem;

bool IsPart(const std::string& path) { return path.ends_with(".part"); }

class Interrupted : public RuntimeTest, public ::testing::WithParamInterface<int> {};

TEST_P(Interrupted, LeavesNoPartOfTheFile) {
    // Long enough to be caught while it writes: 99 copies of some pages.
    std::vector<SampleRow> rows(1500, SampleRow{.name = "SMITH", .amount = 3});
    AddRows("TIRE.DBF", rows);
    ASSERT_EQ(RunReport(6).status, 1);  // no dealers; the control table is made
    SetControl(11, "RI_COPIES", rt::Value(99L));
    const pid_t pid = Start({"QZT_CTRL.dbf", "11", "/B"});
    ASSERT_GT(pid, 0);
    bool writing = false;
    for (int i = 0; i < 6000 && !writing; ++i) {
        const auto files = ReportFiles();
        writing = files.size() == 1 && IsPart(files[0]);
        if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, GetParam());
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(writing) << "the report was never seen being written";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_TRUE(ReportFiles().empty()) << ReportFiles().front();
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(RuntimeTest, PartsLeftByEndedRunsOnThisHostAreRemoved) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string stem = data_ + "/reports/.11 Tire and Wheel 2026-03-06 101500.pdf.";
    const std::string gone = stem + std::to_string(ended) + "@" + host + ".part";
    const std::vector<std::string> kept = {stem + std::to_string(getpid()) + "@" + host + ".part",
                                           stem + std::to_string(ended) + "@another-host.part",
                                           data_ + "/reports/.not-a-report.part"};
    fs::create_directories(data_ + "/reports");
    for (const auto& f : kept) std::ofstream(f) << "%PDF-1.5";
    std::ofstream(gone) << "%PDF-1.5";
    AddRows("ETCH.DBF", {{.name = "SMITH", .amount = 5}});
    ASSERT_EQ(RunReport(1).status, 0);
    EXPECT_FALSE(fs::exists(gone));
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_EQ(ReportFiles().size(), kept.size() + 1);
}

}  // namespace
}  // namespace qztruntest
