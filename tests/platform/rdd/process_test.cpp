// Several processes on one table: opens, row locks, simultaneous appends and
// a writer killed at an arbitrary moment.
#include "child_process.h"
#include "rdd_fixture.h"

#include "rdd/ntx/ntx_index.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

namespace rdd::testing {
namespace {

// Runs child processes against one table file in the test's folder and checks what they and the
// parent see of each other's locks, rows and index entries. Each child opens its own DBSERVER and
// answers through its exit code, 0 for success and another number for the step that failed, which
// the parent reads with Wait. Where order matters, Go and WaitGo hold a child back, and Tell and
// Report pass progress to the parent. The write tests then open the table again in the parent and
// judge what reached the disk.
class Processes : public TableDir {};

TEST_F(Processes, ExclusiveAndSharedExcludeEachOther) {
    MakeEtch(2);
    {
        // The braces close this shared object before the exclusive open below, which it would
        // otherwise block.
        DBSERVER shared("ETCH", true);
        Child child([](int, int) {
            DBSERVER t("ETCH", false);
            return t.Status() && t.Status()->Description() == "ETCH.DBF is in use by another user" ? 0 : 1;
        });
        EXPECT_EQ(child.Wait(), 0);
    }
    DBSERVER exclusive("ETCH", false);
    Child child([](int, int) {
        DBSERVER t("etch", true, true);
        return t.Status() && !t.Used() ? 0 : 1;
    });
    EXPECT_EQ(child.Wait(), 0);
}

TEST_F(Processes, RowLocksHoldAcrossProcesses) {
    MakeEtch(3);
    DBSERVER t("ETCH");
    t.GoTo(2);
    ASSERT_TRUE(t.RLock());
    Child child([](int goFd, int reportFd) {
        DBSERVER c("ETCH");
        c.GoTo(2);
        // The parent's lock on row 2 alone must defeat a row lock, an unlocked write and a lock on
        // the whole file.
        int refused = !c.RLock() && !c.FieldPut("LNAME", rt::Value("CHILD")) && !c.FLock();
        c.GoTo(3);
        int other = c.RLock() && c.FieldPut("LNAME", rt::Value("CHILD")) && c.Commit();
        // Told only once row 3 is locked and committed. The child then waits with that lock still
        // held, so the parent's attempt on row 3 is certain to meet it.
        Child::Tell(reportFd, 1);
        Child::WaitGo(goFd);  // the parent lets go of row 2
        c.GoTo(2);
        int later = c.RLock();
        return refused && other && later ? 0 : 1;
    });
    EXPECT_EQ(child.Report(), 1);
    EXPECT_FALSE(t.RLock(3));  // the child holds it
    // Row 2 must be free before Go, since the child tries it once and does not retry.
    t.Unlock();
    child.Go();
    EXPECT_EQ(child.Wait(), 0);
    t.GoTo(3);
    EXPECT_EQ(rt::Trim(t.FieldGet("LNAME").AsText()), "CHILD");
}

TEST_F(Processes, ALockTakenAfterAnotherProcessWroteSeesTheWriteOnTheNextSkip) {
    MakeEtch(5);
    DBSERVER t("ETCH");
    t.GoTop();
    t.SkipNext();  // rows ahead may now be read in one block
    Child child([](int, int reportFd) {
        DBSERVER c("ETCH");
        c.GoTo(3);
        bool ok = c.FieldPut("LNAME", rt::Value("CHILD")) && c.Commit() && c.Unlock();
        Child::Tell(reportFd, 1);
        return ok ? 0 : 1;
    });
    EXPECT_EQ(child.Report(), 1);
    EXPECT_EQ(child.Wait(), 0);
    // Locks row 3 while the object still stands on row 2. The skip must then fetch row 3 anew and
    // not serve a copy read ahead before the child's write.
    ASSERT_TRUE(t.RLock(3));
    t.SkipNext();
    EXPECT_EQ(rt::Trim(t.FieldGet("LNAME").AsText()), "CHILD");
}

TEST_F(Processes, SimultaneousAppendsLoseAndDoubleNoRow) {
    Make("LOG.DBF", {{"WHO", 'N', 2, 0}, {"SEQ", 'N', 5, 0}}, 3);
    constexpr int kChildren = 4, kRows = 300;
    std::vector<std::unique_ptr<Child>> children;
    for (int who = 1; who <= kChildren; ++who) {
        children.push_back(std::make_unique<Child>([who](int goFd, int) {
            DBSERVER t("LOG");
            if (t.Status()) return 1;
            // Every child has the table open before any is let go, so the appends really compete.
            Child::WaitGo(goFd);
            for (int seq = 1; seq <= kRows; ++seq) {
                if (!t.Append() || !t.FieldPut("WHO", rt::Value(who)) || !t.FieldPut("SEQ", rt::Value(seq)))
                    return 2;
                if (seq % 50 == 0 && !t.Commit()) return 3;
            }
            return t.Commit() ? 0 : 4;
        }));
    }
    for (auto& c : children) c->Go();
    for (auto& c : children) EXPECT_EQ(c->Wait(), 0);

    DBSERVER t("LOG", false);
    ASSERT_EQ(t.RecCount(), 3 + kChildren * kRows);
    std::map<int, std::set<int>> seen;
    // Rows 1 to 3 were there beforehand and are blank; the children's rows start at 4.
    for (t.GoTo(4); !t.Eof(); t.SkipNext()) {
        int who = int(t.FieldGet("WHO").AsInt()), seq = int(t.FieldGet("SEQ").AsInt());
        ASSERT_TRUE(who >= 1 && who <= kChildren) << "row " << t.RecNo() << " is blank";
        // A number seen twice fails here. With no repeats, a set of 300 per child below also
        // proves that none was lost.
        EXPECT_TRUE(seen[who].insert(seq).second) << who << "/" << seq << " twice";
    }
    for (int who = 1; who <= kChildren; ++who) EXPECT_EQ(seen[who].size(), size_t(kRows)) << who;
    // Header of 32 bytes, 32 for each of two fields and an end mark, then 1203 rows of 1 + 2 + 5 =
    // 8 bytes and one closing byte: 97 + 9624 + 1 = 9722.
    EXPECT_EQ(ReadBytes("LOG.DBF").size(), 32u + 64 + 1 + (3 + kChildren * kRows) * 8 + 1);
}

TEST_F(Processes, SimultaneousWritersKeepASharedIndexExact) {
    Make("LOG.DBF", {{"WHO", 'C', 2, 0}, {"SEQ", 'C', 5, 0}});
    {
        DBSERVER t("LOG", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("SEQ.NTX"), "SEQ+WHO"));
    }
    constexpr int kChildren = 3, kRows = 150;
    std::vector<std::unique_ptr<Child>> children;
    for (int who = 1; who <= kChildren; ++who) {
        children.push_back(std::make_unique<Child>([who](int goFd, int) {
            DBSERVER t("LOG");
            if (t.Status() || !t.SetIndex("SEQ.NTX")) return 1;
            Child::WaitGo(goFd);
            long previous = 0;
            for (int seq = 1; seq <= kRows; ++seq) {
                if (!t.Append() || !t.FieldPut("WHO", rt::Value(std::to_string(who))) ||
                    !t.FieldPut("SEQ", rt::Value(std::to_string(seq))))
                    return 2;
                // Kept before the GoTo below can move off the new row.
                long appended = t.RecNo();
                // At seq 3 the row holding 2 becomes 1003, at seq 6 the row holding 5 becomes
                // 1006. Keys thus leave the middle of the index while other children insert, and
                // stay unique. The first change comes at seq 3, when previous is already set.
                if (seq % 3 == 0) {  // change a key of this child's row before
                    t.GoTo(previous);
                    if (!t.RLock() || !t.FieldPut("SEQ", rt::Value(std::to_string(seq + 1000)))) return 3;
                }
                previous = appended;
            }
            return t.Commit() ? 0 : 4;
        }));
    }
    for (auto& c : children) c->Go();
    for (auto& c : children) EXPECT_EQ(c->Wait(), 0);

    DBSERVER t("LOG", false);
    ASSERT_TRUE(t.SetIndex("SEQ.NTX"));
    // Built afresh from the rows, this index is the measure for the one the children kept up
    // together.
    ASSERT_TRUE(t.CreateIndex(FILESPEC("CHECK.NTX"), "SEQ+WHO"));
    std::string error;
    auto shared = ntx::NtxIndex::Open("SEQ.NTX", true, &error);
    auto rebuilt = ntx::NtxIndex::Open("CHECK.NTX", true, &error);
    ASSERT_TRUE(shared && rebuilt) << error;
    EXPECT_TRUE(shared->Verify(&error)) << error;
    auto a = shared->All(), b = rebuilt->All();
    ASSERT_EQ(a.size(), size_t(kChildren * kRows));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].key, b[i].key) << i;
        EXPECT_EQ(a[i].recno, b[i].recno) << i;
    }
}

TEST_F(Processes, AWriterKilledMidWayLeavesEveryCommittedRow) {
    for (bool shared : {true, false}) {
        Make("LOG.DBF", {{"SEQ", 'N', 7, 0}, {"TEXT", 'C', 30, 0}}, 1);
        Child child([shared](int, int reportFd) {
            DBSERVER t("LOG", shared);
            for (long seq = 1;; ++seq) {
                if (!t.Append() || !t.FieldPut("SEQ", rt::Value(seq)) ||
                    !t.FieldPut("TEXT", rt::Value("ROW " + std::to_string(seq))))
                    return 1;
                // Rewrite an earlier row too, so the kill may land in any write.
                t.GoTo(1);
                // Done before the commit, so row 1 holds at least the last reported number after
                // the kill.
                if (!t.FieldPut("SEQ", rt::Value(seq))) return 2;
                if (seq % 10 == 0) {
                    if (!t.Commit()) return 3;
                    Child::Tell(reportFd, seq);
                }
            }
        });
        // Reports come as 10, 20 and so on. A negative one ends the wait, so a child that failed
        // early cannot hang the test.
        long committed = 0;
        while (committed >= 0 && committed < 50) committed = child.Report();
        child.Kill();
        // Wait gives 100 plus the signal number for a killed child, so one that stopped by itself
        // with code 1, 2 or 3 fails here.
        ASSERT_EQ(child.Wait(), 100 + SIGKILL);

        DBSERVER t("LOG", false);
        ASSERT_EQ(t.Status(), nullptr) << t.Status()->Description();
        // At least, not exactly: the child went on appending between its last report and the kill.
        ASSERT_GE(t.RecCount(), 1 + committed);
        EXPECT_GE(t.FieldGet("SEQ").AsInt(), committed);
        for (long seq = 1; seq <= committed; ++seq) {
            // Row 1 existed before the child started, so number seq stands in row 1 + seq.
            t.GoTo(1 + seq);
            ASSERT_EQ(t.FieldGet("SEQ").AsInt(), seq);
            ASSERT_EQ(rt::Trim(t.FieldGet("TEXT").AsText()), "ROW " + std::to_string(seq));
        }
    }
}

TEST_F(Processes, AFullDiskRefusesAppendsAndCommitsAndLeavesAReadableTable) {
    for (bool shared : {true, false}) {
        Make("LOG.DBF", {{"SEQ", 'N', 7, 0}, {"TEXT", 'C', 30, 0}}, 1);
        // A row takes 1 + 7 + 30 = 38 bytes. The spare 10 let a 21st row begin but not end, so the
        // refusal comes in the middle of a row.
        const long limit = long(ReadBytes("LOG.DBF").size()) + 20 * 38 + 10;  // room for 20 more rows
        Child child([shared, limit](int, int reportFd) {
            DBSERVER t("LOG", shared);
            // Without this the signal would end the child at the limit; ignored, it lets the write
            // fail with an error that the table must report.
            signal(SIGXFSZ, SIG_IGN);
            rlimit r{rlim_t(limit), rlim_t(limit)};
            setrlimit(RLIMIT_FSIZE, &r);
            long seq = 1;
            for (;; ++seq) {
                if (!t.Append()) break;
                if (!t.FieldPut("SEQ", rt::Value(seq)) || !t.Commit()) break;
                Child::Tell(reportFd, seq);
            }
            // After a refused append the object is on no row.
            bool noRow = t.Eof() && !t.RLock() && !t.FieldPut("SEQ", rt::Value(0));
            // Only the shared run is held to the no-row rule; the exclusive one just has to stop.
            return shared && !noRow ? 1 : 0;
        });
        long committed = 0;
        // Numbers start at 1, so a report of 0 or less means the child has no more to tell, and
        // committed keeps the last good one.
        for (long n; (n = child.Report()) > 0;) committed = n;
        EXPECT_EQ(child.Wait(), 0);
        EXPECT_GT(committed, 5);
        DBSERVER t("LOG", false);
        ASSERT_EQ(t.Status(), nullptr) << t.Status()->Description();
        EXPECT_GE(t.RecCount(), 1 + committed);
        t.GoTo(1 + committed);
        EXPECT_EQ(t.FieldGet("SEQ").AsInt(), committed);
    }
}

TEST_F(Processes, AChangeThatCannotBeWrittenFailsTheOperationThatWritesIt) {
    // Keys of 200 bytes give index pages of two entries, so a few changed
    // keys split pages; the index file may not grow, the table file may.
    struct Case {
        const char* op;
        std::function<bool(DBSERVER&, int)> run;  // writes the pending change
    };
    // Moves that go nowhere count too: with i = 0 the change is in row 1 and GoTo asks for row 1
    // again, and Skip(0) stays put, yet both must write the change.
    const Case cases[] = {
        {"GoTo", [](DBSERVER& t, int i) { return t.GoTo(1 + i % 20); }},
        {"Skip", [](DBSERVER& t, int) { return t.Skip(0); }},
        {"GoTop", [](DBSERVER& t, int) { return t.GoTop(); }},
        {"Unlock", [](DBSERVER& t, int) { return t.Unlock(); }},
        {"Append", [](DBSERVER& t, int) { return t.Append(); }},
        {"Close", [](DBSERVER& t, int) { return t.Close(); }},
    };
    for (const Case& c : cases) {
        Make("T.DBF", {{"K", 'C', 200, 0}}, 20,
             [](DBSERVER& t, int i) { t.FieldPut("K", rt::Value("A" + std::to_string(100 + i))); });
        {
            DBSERVER t("T", false);
            ASSERT_TRUE(t.CreateIndex(FILESPEC("T.NTX"), "K"));
        }
        const long limit = long(ReadBytes("T.NTX").size());
        // The limit applies to every file the child writes. This margin leaves the table room for
        // an appended row of 201 bytes, so the index is what hits it.
        ASSERT_GT(limit, long(ReadBytes("T.DBF").size()) + 400);
        Child child([&c, limit](int, int) {
            signal(SIGXFSZ, SIG_IGN);
            // Not every changed key needs a new page, so up to 20 rows are tried until one does.
            // The table is opened anew each time because the Close case ends the object.
            for (int i = 0; i < 20; ++i) {
                DBSERVER t("T");
                if (t.Status() || !t.SetIndex("T.NTX")) return 1;
                rlimit r{rlim_t(limit), rlim_t(limit)};
                setrlimit(RLIMIT_FSIZE, &r);
                t.GoTo(1 + i);
                // The new keys, Z1000 and up, sort after all the A keys and so gather at the end
                // of the index. FieldPut itself must succeed; the failure belongs to the operation
                // run next.
                if (!t.FieldPut("K", rt::Value("Z" + std::to_string(1000 + i)))) return 2;
                if (!c.run(t, i)) {
                    // The message must name the index, the file that could not grow, and not the
                    // table. A refused Append must also leave the object on no row.
                    bool named = t.Status() && t.Status()->Description() == "T.NTX cannot be written";
                    bool noRow = std::string(c.op) != "Append" || (t.Eof() && !t.RLock());
                    return named && noRow ? 0 : 3;
                }
            }
            return 4;  // every change was reported as written
        });
        EXPECT_EQ(child.Wait(), 0) << c.op;
    }
}

}  // namespace
}  // namespace rdd::testing
