// One index file shared by several index objects and processes.
#include "ntx_fixture.h"

#include "rdd/io/file_system_type.h"
#include "rdd/io/share_lock.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace rdd::ntx::test {
namespace {

class NtxShare : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        path_ = PathOf("SHARED.NTX");
        std::string error;
        ASSERT_NE(NtxIndex::Create(path_, "KEY", 8, 0, false, {}, &error), nullptr) << error;
    }
    std::unique_ptr<NtxIndex> OpenIt() {
        std::string error;
        auto index = NtxIndex::Open(path_, false, &error);
        EXPECT_NE(index, nullptr) << error;
        return index;
    }
    // The index lock, a byte at 1,000,000,000 of the file, held as another
    // holder would on an open file of its own; closing it lets go. -1 when
    // it cannot be taken.
    int HoldLock(short type) const {
        int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = 1000000000;
        fl.l_len = 1;
        if (fd >= 0 && fcntl(fd, F_OFD_SETLK, &fl) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    std::string path_;
};

TEST_F(NtxShare, TwoObjectsSeeEachOthersChangesAtOnce) {
    auto a = OpenIt();
    auto b = OpenIt();
    std::vector<Entry> all;
    for (int i = 0; i < 3000; ++i) {
        Entry e{NumKey((i * 7919) % 3000, 8), static_cast<uint32_t>(i + 1)};
        ASSERT_TRUE((i % 2 ? a : b)->Insert(e));
        all.push_back(e);
    }
    EXPECT_TRUE(SameEntries(a->All(), Sorted(all)));
    EXPECT_TRUE(SameEntries(b->All(), Sorted(all)));

    ASSERT_TRUE(a->Remove(all[0]));
    auto seen = b->SeekGE(all[0].key);
    ASSERT_TRUE(seen.has_value());
    EXPECT_NE(seen->recno, all[0].recno);

    ASSERT_TRUE(b->Rebuild({{"ZZZZZZZZ", 1}}));
    EXPECT_EQ(a->First()->key, "ZZZZZZZZ");
    EXPECT_FALSE(a->Next({"ZZZZZZZZ", 1}).has_value());
    std::string error;
    EXPECT_TRUE(a->Verify(&error)) << error;
}

// One object walks (keeping the pages it reads), another changes the file
// in each way there is; the next walk sees the change.
TEST_F(NtxShare, KeptPagesGiveWayToEveryChangeOfAnother) {
    auto a = OpenIt();
    auto b = OpenIt();
    auto walk = [&] {
        std::vector<Entry> seen;
        for (auto e = a->First(); e && seen.size() <= 1000; e = a->Next(*e)) seen.push_back(*e);
        return seen;
    };
    std::vector<Entry> all;
    for (int i = 0; i < 300; ++i) all.push_back({NumKey((i * 37) % 300, 8), static_cast<uint32_t>(i + 1)});
    std::string error;
    // Made anew twice over: the same shape of tree, other keys.
    for (char first : {'0', '2'}) {
        for (Entry& e : all) e.key[0] = first;
        ASSERT_NE(NtxIndex::Create(path_, "KEY", 8, 0, false, all, &error), nullptr) << error;
        EXPECT_TRUE(SameEntries(walk(), Sorted(all)));
    }

    all.push_back({NumKey(7, 8), 301});
    ASSERT_TRUE(b->Insert(all.back()));
    EXPECT_TRUE(SameEntries(walk(), Sorted(all)));

    ASSERT_TRUE(b->Remove(all[5]));
    all.erase(all.begin() + 5);
    EXPECT_TRUE(SameEntries(walk(), Sorted(all)));

    for (Entry& e : all) e.key[0] = '1';
    ASSERT_TRUE(b->Rebuild(all));
    EXPECT_TRUE(SameEntries(walk(), Sorted(all)));
}

// Index operations wait while another holder has the index lock, a byte
// at 1,000,000,000 of the file.
TEST_F(NtxShare, ChangesWaitForTheIndexLock) {
    auto index = OpenIt();
    const int fd = HoldLock(F_RDLCK);  // a reader elsewhere
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(index->First() == std::nullopt && index->LastError().empty());  // readers share

    std::atomic<bool> inserted{false};
    std::thread writer([&] {
        EXPECT_TRUE(index->Insert({"AAAAAAAA", 1}));
        inserted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(inserted.load());
    ::close(fd);  // lets go of the lock
    writer.join();
    EXPECT_TRUE(inserted.load());
    EXPECT_EQ(index->First()->key, "AAAAAAAA");
}

// On a file system known to be local readers answer from kept pages without
// the lock while the file is as they saw it, and wait for a writer that has
// begun its change (its header written first, the version raised). On a
// network share, or a file system of a kind not known, where only taking the
// lock makes a client read the file afresh, they always wait for it.
TEST_F(NtxShare, ReadersWaitForTheLockOnlyWhenTheyMust) {
    struct Case {
        const char* name;
        long fileSystem;  // statfs's f_type
        bool begun, waits;
    };
    const Case cases[] = {
        {"local, nothing written yet", 0xEF53, false, false},
        {"local, a change begun", 0xEF53, true, true},
        {"network share, nothing written yet", 0x6969, false, true},
        {"a kind not known, nothing written yet", 0x12345678, false, true},
    };
    static long fileSystem = 0;
    ASSERT_TRUE(OpenIt()->Insert({"BBBBBBBB", 2}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fileSystem = c.fileSystem;
        fstype::SetProbe([](int) { return fileSystem; });
        std::string error;
        auto reader = NtxIndex::Open(path_, false, &error, share::Mode::Shared);
        fstype::SetProbe(nullptr);
        ASSERT_NE(reader, nullptr) << error;
        EXPECT_EQ(reader->First()->key, "BBBBBBBB");
        const int fd = HoldLock(F_WRLCK);  // a writer elsewhere
        ASSERT_GE(fd, 0);
        if (c.begun) {
            uint8_t version[2];
            ASSERT_EQ(::pread(fd, version, 2, 2), 2);
            ++version[0];
            ASSERT_EQ(::pwrite(fd, version, 2, 2), 2);
        }
        std::atomic<bool> answered{false};
        std::thread read([&] {
            EXPECT_EQ(reader->First()->key, "BBBBBBBB");
            answered = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(answered.load(), !c.waits);
        ::close(fd);  // lets go of the lock
        read.join();
    }
}

TEST_F(NtxShare, ProcessesInsertingAtOnceLoseNothing) {
    auto parent = OpenIt();
    constexpr int kEach = 1500;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the file itself: an index object is not shared across fork.
        std::string error;
        auto own = NtxIndex::Open(path_, false, &error);
        bool ok = own != nullptr;
        for (int i = 0; ok && i < kEach; ++i)
            ok = own->Insert({NumKey((i * 31) % kEach, 8), static_cast<uint32_t>(100000 + i)});
        _exit(ok ? 0 : 1);
    }
    std::vector<Entry> expected;
    for (int i = 0; i < kEach; ++i) {
        Entry e{NumKey((i * 17) % kEach, 8), static_cast<uint32_t>(i + 1)};
        EXPECT_TRUE(parent->Insert(e));
        expected.push_back(e);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int i = 0; i < kEach; ++i) expected.push_back({NumKey((i * 31) % kEach, 8), static_cast<uint32_t>(100000 + i)});
    EXPECT_TRUE(SameEntries(parent->All(), Sorted(expected)));
    std::string error;
    EXPECT_TRUE(parent->Verify(&error)) << error;
}

}  // namespace
}  // namespace rdd::ntx::test
