// The table maintenance dialog: pack and index of the dealer and etch
// tables under progress windows, driven as a clerk drives it (the entry
// chosen by keys, Reindex and Done clicked), with the tables checked
// afterwards by the server and by python3-dbfread.
#include "frame_fixture.h"

#include "frame/tools/reindex.h"

#include "gui/controls.h"
#include "gui/pointer.h"
#include "gui/registry.h"

#include "tables/etch.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace frametest {
namespace {

// Drives the maintenance dialog through its own controls and checks the files it leaves behind.
// The fixture fills the etch and dealer tables with rows, some of them marked deleted, and Run
// picks an entry and clicks the buttons. While the work goes on, a timer notes each progress
// caption and the pointer shown with it in steps_ and pointers_, which the tests compare with the
// step lists below. The tables are then read back through the server, and in places by a separate
// reader, to prove that rows and index keys still agree.
const std::string kQuestion =
    "This Process removes all deleted rows from the selected table(s) and reindexes the table(s). Do you want "
    "to continue?";

// The order is part of what is tested: pack first, then one step for each index file that has to
// be created, then the indexing. The three files named here do not exist before a first run. Tests
// that expect more steps insert them into a copy of this list.
const std::vector<std::string> kEtchSteps{"Packing ETCH Database", "Creating ETCH_DTE.NTX Index",
                                          "Creating ETCH_CODE.NTX Index", "Creating ETCH_DLR.NTX Index",
                                          "Indexing ETCH Database"};
const std::vector<std::string> kDealerSteps{"Packing Name Database", "Indexing Name Database"};

// What python3-dbfread reads of a table: one line per row, "*" before a
// deleted one, the field's value.
std::string DbfRead(const std::string& table, const std::string& field) {
    // Rows marked deleted are printed last with "*" in front, so an expected text without a star
    // proves the rows are gone and not just marked. The error stream is joined to the output, so a
    // Python failure turns up in the comparison instead of passing as an empty table.
    const std::string command = "/usr/bin/python3 -c \"import dbfread\nt = dbfread.DBF('" + table +
                                "', encoding='cp1252', load=True)\nfor r in t.records: print(str(r['" + field +
                                "']).strip())\nfor r in t.deleted: print('*' + str(r['" + field +
                                "']).strip())\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "popen failed";
    std::array<char, 256> buffer{};
    std::string text;
    while (fgets(buffer.data(), buffer.size(), pipe)) text += buffer.data();
    pclose(pipe);
    return text;
}

class Reindex : public FrameTest {
protected:
    void SetUp() override {
        // Names, dates, dealer numbers and codes all rise with the row number, so each index must
        // list the rows in the order they were added. ExpectEtchIndexes relies on this to use one
        // list of names for all five files.
        const char* names[] = {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS", "FOSTER"};
        for (int i = 1; i <= 6; ++i) {
            tables::ETCH t;
            ASSERT_FALSE(t.Status());
            ASSERT_TRUE(t.Append());
            // Dealer numbers run 10, 20 to 60, so a dealer number can't be mistaken for a row
            // number when a seek is checked.
            t.DLR_ID(rt::Value(10 * i));
            t.APP_DTE(rt::Value(rt::Date::FromYmd(2006, 3, i)));
            t.LNAME(rt::Value(names[i - 1]));
            t.VIN(rt::Value("VIN00" + std::to_string(i)));
            t.ETCH_CDE(rt::Value("CODE" + std::to_string(i)));
            // Rows 2 and 5 are marked, leaving 1, 3, 4 and 6. After a pack these are rows 1 to 4,
            // so a seek for the last one shows whether the index was built from the new row
            // numbers.
            if (i == 2 || i == 5) t.Delete();
            t.Commit();
        }
        for (int i = 1; i <= 4; ++i) AddDealer(i, "DEALER " + std::to_string(i), "A" + std::to_string(i));
        // Dealer 2 is marked deleted: the file keeps four rows until a pack brings it down to
        // three.
        rdd::DBSERVER dealers("NAME", true);
        dealers.GoTo(2);
        dealers.Delete();
        dealers.Commit();
    }

    // Opens the dialog, picks the `entry`-th entry of its list with the
    // arrow key (0: none), clicks Reindex, then Done. `during` runs while
    // the work lets window messages through.
    void Run(int entry, const std::function<void(tools::REINDEX&)>& during = {}) {
        gui::WINDOW* made = gui::FindWindowClass("REINDEX")(Shell());
        auto* dialog = dynamic_cast<tools::REINDEX*>(made);
        ASSERT_NE(dialog, nullptr);
        QTimer watch;
        // With an interval of 0 the timer fires whenever events are processed and it is due, so it
        // gets its turn when the running work lets messages through.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = dynamic_cast<tools::PROGWIN*>(gui::WINDOW::FromWidget(w));
                if (!progress || !w->isVisible()) continue;
                // The timer sees the same window many times during one step, so a caption is noted
                // only when it differs from the last one. Two steps in a row with equal captions
                // would count as one.
                if (steps_.empty() || steps_.back() != progress->Caption()) {
                    steps_.push_back(progress->Caption());
                    // Taken together with the caption, so pointers_ and steps_ have an entry for
                    // the same step at the same place.
                    pointers_.push_back(gui::Pointer(*dialog));
                }
            }
            if (during) during(*dialog);
        });
        // Queued before Show, because Show runs the dialog until it is closed and the clicks have
        // to come from inside that loop. Done ends it, and the dialog can then be deleted.
        QTimer::singleShot(0, [&] {
            auto* combo = dialog->ControlAs<gui::COMBOBOXEX>("CBDATABASES")->Combo();
            combo->setFocus();
            // The list starts with nothing chosen, so the number of Down keys is the entry's
            // place: one for "All Tables", two for "ETCH", none to leave it unchosen.
            for (int i = 0; i < entry; ++i) QTest::keyClick(combo, Qt::Key_Down);
            // The click below returns after the work is finished, so the timer runs for just that
            // time. The pointer is then read before Done closes the dialog.
            watch.start();
            QTest::mouseClick(dialog->ControlAs<gui::PUSHBUTTON>("PBREINDEX")->Button(), Qt::LeftButton);
            watch.stop();
            pointerAfter_ = gui::Pointer(*dialog);
            QTest::mouseClick(dialog->ControlAs<gui::PUSHBUTTON>("PBDONE")->Button(), Qt::LeftButton);
        });
        dialog->Show();
        delete dialog;
    }

    // Each index file of the etch table attached, in order and seeking.
    static void ExpectEtchIndexes(const std::vector<std::string>& lnames) {
        rdd::DBSERVER t("ETCH", true, true);
        for (const char* file : {"ETCHCODE.NTX", "ETCH_DTE.NTX", "ETCH_CODE.NTX", "ETCH_DLR.NTX", "E_NAMVIN.NTX"}) {
            ASSERT_TRUE(t.SetIndex(file)) << file;
            // An order goes by its file's name without the extension: "ETCH_DTE.NTX" gives
            // "ETCH_DTE".
            ASSERT_TRUE(t.SetOrder(fs::path(file).stem().string())) << file;
            std::vector<std::string> seen;
            // Fields come back padded to their width, so the trailing blanks are cut before
            // comparing.
            for (t.GoTop(); !t.Eof(); t.SkipNext()) seen.push_back(rt::RTrim(t.FieldGet("LNAME").AsText()));
            EXPECT_EQ(seen, lnames) << file;  // every key's order is the rows' order here
        }
        // FOSTER, row 6 before the pack, is row 4 now, and every order finds it there.
        const std::pair<const char*, rt::Value> seeks[] = {
            {"ETCHCODE", rt::Value("CODE6")},
            {"ETCH_DTE", rt::Value(rt::Date::FromYmd(2006, 3, 6))},
            {"ETCH_CODE", rt::Value("CODE6")},
            {"ETCH_DLR", rt::Value(60)},
            {"E_NAMVIN", rt::Value("FOSTER" + std::string(19, ' ') + "VIN006")},
        };
        for (const auto& [order, key] : seeks) {
            ASSERT_TRUE(t.SetOrder(order));
            EXPECT_TRUE(t.Seek(key)) << order;
            EXPECT_EQ(t.RecNo(), 4) << order;
        }
    }

    std::vector<std::string> steps_;
    std::vector<int> pointers_;
    int pointerAfter_ = -1;
};

TEST_F(Reindex, EtchIsPackedAndEveryIndexFileBuiltInTheDataFolder) {
    Run(2);  // "ETCH"
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kQuestion});
    EXPECT_EQ(boxes_.Shown()[0].caption, "Select Yes or No");
    EXPECT_EQ(steps_, kEtchSteps);
    EXPECT_EQ(FileRows("ETCH"), 4);
    // Still four, with the row marked deleted among them. A pack would have left three.
    EXPECT_EQ(FileRows("NAME"), 4);  // not chosen
    for (const char* file : {"ETCH_DTE.NTX", "ETCH_CODE.NTX", "ETCH_DLR.NTX"})
        EXPECT_TRUE(fs::exists(folder_.Path() + file)) << file;
    EXPECT_EQ(DbfRead("ETCH.DBF", "LNAME"), "ADAMS\nCLARK\nDAVIS\nFOSTER\n");
    ExpectEtchIndexes({"ADAMS", "CLARK", "DAVIS", "FOSTER"});
    // The table was closed: it opens exclusively again.
    EXPECT_FALSE(rdd::DBSERVER("ETCH", false).Status());
}

TEST_F(Reindex, AllTablesUnderTheWaitPointerAndASecondRunRebuildsTheFilesItMade) {
    Run(1);  // "All Tables"
    // The dealer table is worked through first, then the etch table, so the expected list is the
    // two lists joined in that order.
    std::vector<std::string> both = kDealerSteps;
    both.insert(both.end(), kEtchSteps.begin(), kEtchSteps.end());
    EXPECT_EQ(steps_, both);
    EXPECT_EQ(pointers_, std::vector<int>(both.size(), gui::POINTERHOURGLASS));
    EXPECT_EQ(pointerAfter_, gui::POINTERARROW);
    EXPECT_EQ(DbfRead("Name.dbf", "NAME"), "DEALER 1\nDEALER 3\nDEALER 4\n");
    {
        rdd::DBSERVER dealers("NAME", true, true);
        for (const auto& [file, key] : {std::pair<const char*, rt::Value>{"ID_NO.NTX", rt::Value(4)},
                                        std::pair<const char*, rt::Value>{"DlrEtchID.NTX", rt::Value("A4")}}) {
            ASSERT_TRUE(dealers.SetIndex(file));
            ASSERT_TRUE(dealers.SetOrder(fs::path(file).stem().string()));
            EXPECT_TRUE(dealers.Seek(key)) << file;
            // Dealer 4 moves from row 4 to row 3 once dealer 2 is packed away, and both indexes
            // must point to the new row.
            EXPECT_EQ(dealers.RecNo(), 3) << file;
        }
    }

    // Rows deleted after the first run: the second packs them away and
    // rebuilds the index files the first one made.
    {
        // Row 1 is ADAMS after the first pack. The block ends before the next Run so that the
        // table is closed by then, as the pack is refused while the table is held.
        tables::ETCH t(rt::Value(), rt::Value(true));
        t.GoTo(1);
        t.Delete();
        t.Commit();
    }
    steps_.clear();
    boxes_.Clear();
    Run(2);
    // The index files exist now, so no "Creating" step comes up; they are rebuilt within the
    // indexing step.
    EXPECT_EQ(steps_, (std::vector<std::string>{"Packing ETCH Database", "Indexing ETCH Database"}));
    EXPECT_EQ(DbfRead("ETCH.DBF", "LNAME"), "CLARK\nDAVIS\nFOSTER\n");
    rdd::DBSERVER t("ETCH", true, true);
    for (const char* file : {"ETCH_DTE.NTX", "ETCH_CODE.NTX", "ETCH_DLR.NTX"}) {
        ASSERT_TRUE(t.SetIndex(file));
        ASSERT_TRUE(t.SetOrder(fs::path(file).stem().string()));
        long rows = 0;
        for (t.GoTop(); !t.Eof(); t.SkipNext()) ++rows;
        EXPECT_EQ(rows, 3) << file;
    }
}

TEST_F(Reindex, ATableHeldElsewhereIsNamedTwiceAndTheOtherStillRuns) {
    // The holder opens the table shared, and even that is enough to stop the pack, which needs the
    // table to itself.
    Holder holder("NAME", true, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder.Holding());
    Run(1);  // "All Tables"
    EXPECT_EQ(Texts(boxes_.Shown()), (std::vector<std::string>{kQuestion, "Name.dbf is in use by another user",
                                                                "The Name Database is NOT indexed"}));
    EXPECT_EQ(boxes_.Shown()[1].caption, "Error");
    // The dealer table gets no progress window at all, while the etch steps run in full.
    EXPECT_EQ(steps_, kEtchSteps);
    EXPECT_EQ(pointerAfter_, gui::POINTERARROW);
    EXPECT_EQ(FileRows("NAME"), 4);
    EXPECT_EQ(FileRows("ETCH"), 4);
}

TEST_F(Reindex, EtchHeldElsewhereShowsNoProgressWindow) {
    Holder holder("ETCH", true, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder.Holding());
    Run(2);
    EXPECT_EQ(Texts(boxes_.Shown()), (std::vector<std::string>{kQuestion, "ETCH.DBF is in use by another user",
                                                                "The ETCH Database is NOT indexed"}));
    EXPECT_TRUE(steps_.empty());
}

TEST_F(Reindex, NoOrNoEntryDoesNothing) {
    // The answer holds for both runs below, and each of them asks the question once.
    boxes_.Answer(gui::IDNO);
    Run(2);
    Run(0);  // no entry chosen: still asked
    EXPECT_EQ(Texts(boxes_.Shown()), (std::vector<std::string>{kQuestion, kQuestion}));
    EXPECT_TRUE(steps_.empty());
    EXPECT_EQ(FileRows("ETCH"), 6);
    EXPECT_FALSE(fs::exists(folder_.Path() + "ETCH_DTE.NTX"));
}

// An index file of the etch table as a run finds it, and the step that
// makes it anew (none when the usual steps do).
struct DamagedIndex {
    const char* what;
    const char* file;
    std::optional<std::string> bytes;  // nullopt: the file is missing
    // Null when no step is added to the usual list.
    const char* step;
    // An index into kEtchSteps: 1 puts the step right after the pack, 4 puts it after the three
    // usual creations and before the indexing.
    int at;  // its place among the usual steps
};

// The test library prints parameters through this function, which keeps the 3000 junk bytes out of
// the test output.
void PrintTo(const DamagedIndex& d, std::ostream* os) { *os << d.what; }

class ReindexDamaged : public Reindex, public ::testing::WithParamInterface<DamagedIndex> {};

TEST_P(ReindexDamaged, IsMadeAnewFromItsKey) {
    const DamagedIndex& d = GetParam();
    fs::remove(folder_.Path() + d.file);
    // The test is whether bytes were given, not whether there are some: an empty string makes a
    // file of length zero, while nullopt leaves the file missing. Binary mode writes the bytes
    // unchanged.
    if (d.bytes) std::ofstream(folder_.Path() + d.file, std::ios::binary) << *d.bytes;
    Run(2);  // "ETCH"
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kQuestion});
    std::vector<std::string> steps = kEtchSteps;
    if (d.step) steps.insert(steps.begin() + d.at, d.step);
    EXPECT_EQ(steps_, steps);
    ExpectEtchIndexes({"ADAMS", "CLARK", "DAVIS", "FOSTER"});
}

// Missing, junk and empty files of the table class each add a creation step. The empty date index
// adds none, because its creation is one of the usual steps anyway. The names become test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Reindex, ReindexDamaged,
    ::testing::Values(
        DamagedIndex{"CodeIndexOfTheTableClassMissing", "ETCHCODE.NTX", std::nullopt, "Creating ETCHCODE.NTX Index",
                     1},
        DamagedIndex{"CodeIndexOfTheTableClassJunk", "ETCHCODE.NTX", std::string(3000, 'J'),
                     "Creating ETCHCODE.NTX Index", 1},
        DamagedIndex{"NameIndexOfTheTableClassEmpty", "E_NAMVIN.NTX", std::string(), "Creating E_NAMVIN.NTX Index",
                     4},
        DamagedIndex{"DateIndexLeftEmptyByACutRun", "ETCH_DTE.NTX", std::string(), nullptr, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Reindex, AnIndexFileThatCannotBeMadeIsNamedAndTheRestAreBuilt) {
    fs::create_directory(folder_.Path() + "ETCH_DLR.NTX");  // in the way of the file
    Run(2);
    EXPECT_EQ(Texts(boxes_.Shown()),
              (std::vector<std::string>{kQuestion, "ETCH_DLR.NTX cannot be created",
                                        "The ETCH_DLR.NTX Index is NOT created"}));
    // The check stops the test here if a box is missing, since the next line reads the third one.
    ASSERT_EQ(boxes_.Shown().size(), 3u);
    EXPECT_EQ(boxes_.Shown()[2].caption, "Error");
    ASSERT_FALSE(steps_.empty());
    EXPECT_EQ(steps_.back(), "Indexing ETCH Database");
    EXPECT_EQ(FileRows("ETCH"), 4);
    rdd::DBSERVER t("ETCH", true, true);
    // The date index was made before the failing one, and must still find FOSTER in its new row.
    ASSERT_TRUE(t.SetIndex("ETCH_DTE.NTX"));
    ASSERT_TRUE(t.SetOrder("ETCH_DTE"));
    EXPECT_TRUE(t.Seek(rt::Value(rt::Date::FromYmd(2006, 3, 6))));
    EXPECT_EQ(t.RecNo(), 4);
}

TEST_F(Reindex, TheDialogRefusesASecondRunWhileOneIsGoing) {
    // The callback runs on each tick of the timer, and the actions in it may let further ticks in.
    // The counter is raised before anything else, so they happen once.
    int tries = 0;
    // Both start with the value that fails the test, so a callback that never ran cannot pass for
    // a refusal.
    bool enabledDuring = true, closedDuring = true;
    Run(2, [&](tools::REINDEX& dialog) {
        if (tries++) return;
        auto* button = dialog.ControlAs<gui::PUSHBUTTON>("PBREINDEX");
        enabledDuring = button->IsEnabled() || dialog.Control("PBDONE")->IsEnabled() ||
                        dialog.Control("CBDATABASES")->IsEnabled();
        QTest::mouseClick(button->Button(), Qt::LeftButton);  // a click let through
        dialog.PBREINDEX();                                    // and a call from code
        dialog.PBDONE();
        QTest::keyClick(dialog.Handle(), Qt::Key_Escape);
        closedDuring = dialog.IsClosed();
    });
    EXPECT_FALSE(closedDuring);
    EXPECT_GT(tries, 0);
    EXPECT_FALSE(enabledDuring);
    // One question in all: neither the click nor the direct call got as far as asking again.
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{kQuestion});
    EXPECT_EQ(steps_, kEtchSteps);
    EXPECT_EQ(FileRows("ETCH"), 4);
}

}  // namespace
}  // namespace frametest

namespace frametest {
namespace {

// Uses the plain fixture, as this box needs none of the tables that the Reindex fixture fills.
TEST_F(FrameTest, TheWorkingBoxNeverShows) {
    gui::WINDOW* made = gui::FindWindowClass("WORKINGDIALOG")(Shell());
    auto* box = dynamic_cast<tools::WORKINGDIALOG*>(made);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "Working");
    EXPECT_EQ(box->Control("FIXEDTEXT1")->Caption(), "Please Wait ...");
    box->Show();  // returns at once
    EXPECT_FALSE(box->IsVisible());
    delete box;
}

}  // namespace
}  // namespace frametest
