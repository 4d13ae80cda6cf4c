#pragma once
// What the cut-short tests share: rows of wide keys that stand out of row
// order, and a run of an operation in a child process stopped before each
// of its writes in turn, or with every write refused from that one on.
#include "child_process.h"
#include "crash_fixture.h"

#include <functional>
#include <string>

namespace rdd::testing {

constexpr int kWidth = 100;  // wide keys: few to a page, so that changes split and join pages

inline std::string Padded(std::string s) {
    s.resize(kWidth, ' ');
    return s;
}
// Keys out of row order and never twice (for i below 997), in another order
// in each index.
inline std::string CodeOf(int i) { return Padded("C" + std::to_string(1000 + (i * 37) % 997)); }
inline std::string NameOf(int i) { return Padded("N" + std::to_string(1000 + (i * 53) % 997)); }

struct Row {
    std::string code, name;
    bool deleted = false;
    bool operator==(const Row&) const = default;
};

class CutShortDir : public CrashDir {
protected:
    // For n = 1, 2, ...: the files kept aside put back, then `work` run in
    // a child process killed before its n-th write; then the same with
    // every write refused from the n-th on; each time until a run meets no
    // such write. `work` answers 0 when its operation succeeded and 2 when
    // it said it failed, as a run with writes refused must. `check` looks
    // at what each run left; it is told where the run was cut.
    void EveryCut(const std::function<int()>& work, const std::function<void(const std::string& where)>& check) {
        for (const bool refuse : {false, true}) {
            bool ranThrough = false;
            for (int n = 1; !ranThrough && n < 200; ++n) {
                const std::string where =
                    (refuse ? "writes refused from write " : "stopped before write ") + std::to_string(n);
                Restore();
                Child child([&](int, int) {
                    refuse ? RefuseFromWrite(n) : StopBeforeWrite(n);
                    return work();
                });
                const int status = child.Wait();
                ranThrough = status == 0;
                ASSERT_TRUE(ranThrough || status == (refuse ? 2 : 100 + SIGKILL)) << where << ": " << status;
                check(where);
                if (::testing::Test::HasFailure()) return;
            }
            EXPECT_TRUE(ranThrough) << (refuse ? "refused" : "killed");
        }
    }
};

}  // namespace rdd::testing
