// A whole-table read shared among threads, memory running out at each
// allocation of the calling thread in turn: the read ends with its answer,
// or with the failure thrown once every thread it started has ended; never
// with a thread still running as the read is left, which ends the program.
#include "child_process.h"
#include "rdd_fixture.h"

#include "rdd/dbf_file.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>

namespace {
// Allocations on this thread until one fails; 0: none fails.
thread_local long t_failIn = 0;
}  // namespace

// For this test program: an allocation that fails on demand. GCC takes the
// free inside the replacement delete for one of memory from new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (t_failIn > 0 && --t_failIn == 0) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace rdd::testing {
namespace {

// Enough rows of 251 bytes for four threads of eight 256 KB blocks each
// (fewer on a machine of fewer processors).
constexpr uint32_t kRows = 40000;

using BlockRead = TableDir;

TEST_F(BlockRead, MemoryRunningOutAsThreadsStartEndsTheReadCleanly) {
    ASSERT_TRUE(DBSERVER::Create("BIG.DBF", {{"TEXT", 'C', 250, 0}}));
    {
        std::string bytes = ReadBytes("BIG.DBF");
        bytes.pop_back();  // the end mark
        for (int i = 0; i < 4; ++i) bytes[4 + i] = char((kRows >> (8 * i)) & 0xFF);
        bytes.append(size_t(kRows) * 251, ' ');
        bytes += '\x1A';
        WriteBytes("BIG.DBF", bytes);
    }
    bool reachedEvery = false;
    for (long n = 1; !reachedEvery && n < 1000; ++n) {
        Child child([n](int, int) {
            OpenResult result;
            auto file = DbfFile::Open("BIG.DBF", true, true, &result);
            if (!file) return 3;
            std::atomic<uint32_t> rows{0};
            bool ok = false;
            t_failIn = n;
            try {
                ok = file->ForEachBlock([&](uint32_t, uint32_t count, const char*) { rows += count; }, 4);
            } catch (const std::bad_alloc&) {
                t_failIn = 0;
                return 1;
            }
            const bool reached = t_failIn == 0;
            t_failIn = 0;
            if (!ok || rows != kRows) return 4;
            return reached ? 1 : 0;
        });
        const int status = child.Wait();
        ASSERT_TRUE(status == 0 || status == 1) << "allocation " << n << " failing: " << status;
        reachedEvery = status == 0;
    }
    EXPECT_TRUE(reachedEvery);
}

}  // namespace
}  // namespace rdd::testing
