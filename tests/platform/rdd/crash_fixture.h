#pragma once
// A folder for savers stopped at a chosen write: in memory where the machine
// has a tmpfs folder (the saves sync every commit, and what is looked at is
// the order of the writes, not the disk), with the files every run starts
// from kept aside and put back before each run.
#include "rdd_fixture.h"

#include "rdd/io/write_hook.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rdd::testing {

// Writes the saver may still make before it is stopped (in its own process).
inline int g_writesLeft = 0;
inline void StopBeforeTheLastWrite() {
    if (--g_writesLeft == 0) raise(SIGKILL);
}
// In the saver's process: stopped before its `n`-th write from now on.
inline void StopBeforeWrite(int n) {
    g_writesLeft = n;
    io::SetBeforeWrite(&StopBeforeTheLastWrite);
}

// In the saver's process: from its `n`-th write on, every write is refused,
// as by a full disk (the file size limit drops to nothing).
inline void RefuseTheRest() {
    if (--g_writesLeft != 0) return;
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
}
inline void RefuseFromWrite(int n) {
    g_writesLeft = n;
    io::SetBeforeWrite(&RefuseTheRest);
}

class CrashDir : public TableDir {
protected:
    void SetUp() override {
        TableDir::SetUp();
        char tmpl[] = "/dev/shm/rdd_crash_XXXXXX";
        if (mkdtemp(tmpl)) {
            memory_ = tmpl;
            std::filesystem::current_path(memory_);
        }
    }
    void TearDown() override {
        if (!memory_.empty()) {
            std::filesystem::current_path(Dir());
            std::filesystem::remove_all(memory_);
        }
        TableDir::TearDown();
    }

    // Keeps the files there are of `files` as every run starts from them.
    void KeepAside(const std::vector<std::string>& files) {
        for (const std::string& file : files)
            if (std::filesystem::exists(file)) files_.emplace_back(file, ReadBytes(file));
    }
    void Restore() {
        for (const auto& [file, bytes] : files_) WriteBytes(file, bytes);
    }

private:
    std::string memory_;
    std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace rdd::testing
