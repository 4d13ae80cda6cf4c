// The start-up: pictures, shell, the table that decides the current
// dealer, the caption, the dealer selection when every table is empty,
// the epoch and the two "qzt.ini" entries, then the main loop.
#include "programfolder.h"

#include "frame/app.h"
#include "frame/mainmenu.h"
#include "frame/session.h"
#include "frame/shell.h"

#include "gui/menu.h"
#include "rdd/dbserver.h"
#include "runtime/profile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

using frametest::Settle;

class StartupTest : public frametest::ProgramFolder {
protected:
    struct Seen {
        bool looped = false;
        std::string caption;
        std::vector<std::string> children;
        int enabledItems = 0;
        int epoch = 0;
        bool maximised = false;
        bool hidesDeleted = false;
    };

    // Runs APP:START; once its main loop runs, looks at the program and
    // ends it through "Exit" (Yes, then No).
    Seen Start() {
        Seen seen;
        frame::APP app;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!app.Looping()) return;
            poll.stop();
            seen.looped = true;
            frame::STANDARDSHELLWINDOW* shell = app.Shell();
            seen.caption = shell->Caption();
            for (gui::WINDOW* w : shell->ChildWindows())
                if (w->IsVisible()) seen.children.push_back(w->Name());
            for (int id : shell->Menu()->ItemIds()) seen.enabledItems += shell->Menu()->IsItemEnabled(id);
            seen.epoch = rt::settings().epoch;
            seen.maximised = shell->Handle()->isMaximized();
            seen.hidesDeleted = rt::settings().deleted;
            boxes.Answer(gui::IDYES);
            boxes.Answer(gui::IDNO);
            shell->FILEEXIT();
        });
        poll.start(0);
        app.START();
        Settle();
        return seen;
    }
};

TEST_F(StartupTest, EmptyTablesOpenTheDealerSelectionOverTheShell) {
    AddContract("COOLSOURCE", 4);  // not among the tables looked at
    AddDealer(4, "COOL DEALER");
    Seen seen = Start();
    ASSERT_TRUE(seen.looped);
    EXPECT_EQ(frame::CURRENT_DLR_ID, 0);
    EXPECT_EQ(seen.children, std::vector<std::string>{"DEALERSELECTION"});
    EXPECT_EQ(seen.caption, "Zarvo for Windows - NO DEALER SELECTED");
    EXPECT_EQ(seen.enabledItems, 60);
    EXPECT_EQ(seen.epoch, 2000);
    EXPECT_TRUE(seen.maximised);
    EXPECT_TRUE(seen.hidesDeleted);
}

struct DecideCase {
    const char* name;
    std::vector<std::tuple<const char*, long, bool>> rows;  // table, dealer, deleted
    long dealer;  // 0: every table counts as empty
};
void PrintTo(const DecideCase& c, std::ostream* os) { *os << c.name; }

class DecideTest : public StartupTest, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(DecideTest, TheFirstTableWithARowDecidesTheDealer) {
    AddDealer(12, "TWELVE");
    AddDealer(7, "SEVEN");
    AddDealer(3, "THREE");
    for (auto [table, dealer, deleted] : GetParam().rows) AddContract(table, dealer, deleted);
    Seen seen = Start();
    ASSERT_TRUE(seen.looped);
    EXPECT_EQ(frame::CURRENT_DLR_ID, GetParam().dealer);
    const bool selection = GetParam().dealer == 0;
    EXPECT_EQ(seen.children, selection ? std::vector<std::string>{"DEALERSELECTION"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tables, DecideTest,
    ::testing::Values(
        DecideCase{"EtchBeforeZarvo", {{"ZARVO", 7, false}, {"ETCH", 12, false}, {"ETCH", 3, false}}, 12},
        DecideCase{"LastTableOfTheList", {{"XFIT", 3, false}, {"COOLSOURCE", 7, false}}, 3},
        DecideCase{"OnlyDeletedRowsCountAsEmpty", {{"ETCH", 12, true}, {"DENT", 7, false}}, 7},
        DecideCase{"AllDeleted", {{"GAP", 12, true}}, 0},
        DecideCase{"FirstVisibleRowOfTheTable", {{"TIRE", 12, true}, {"TIRE", 3, false}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, TheCaptionShowsTheDealersNameAsStored) {
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";  // all 35 characters
    AddDealer(12, name);
    AddDealer(5, "SHORT NAME");
    AddContract("PAINT", 5);
    Seen seen = Start();
    EXPECT_EQ(seen.caption, "Zarvo for Windows - SHORT NAME" + std::string(25, ' '));

    rdd::DBSERVER paint("PAINT", false);
    paint.Zap();
    paint.Close();
    AddContract("AUTOSAVE", 12);
    seen = Start();
    EXPECT_EQ(seen.caption, "Zarvo for Windows - " + name);
}

TEST_F(StartupTest, AnUnknownOrNamelessDealerGivesNoDealerSelected) {
    AddDealer(8, "");
    AddContract("GAP_PIN", 99);
    Seen seen = Start();
    EXPECT_EQ(seen.caption, "Zarvo for Windows - NO DEALER SELECTED");
    EXPECT_TRUE(seen.children.empty());
    EXPECT_EQ(seen.enabledItems, 60);

    rdd::DBSERVER pin("GAP_PIN", false);
    pin.Zap();
    pin.Close();
    AddContract("GAP_SG", 8);
    seen = Start();
    EXPECT_EQ(frame::CURRENT_DLR_ID, 8);
    EXPECT_EQ(seen.caption, "Zarvo for Windows - NO DEALER SELECTED");
}

// Another user holds the etch table: open shared, it is a live batch and
// its first row decides; held exclusively, it cannot be read and counts as empty.
TEST_F(StartupTest, ATableInUseElsewhereIsReadSharedAndOneThatDoesNotOpenCountsAsEmpty) {
    AddDealer(7, "SEVEN");
    AddDealer(12, "TWELVE");
    AddContract("ETCH", 12);
    AddContract("ZARVO", 7);
    for (bool shared : {true, false}) {
        rdd::DBSERVER held("ETCH", shared);
        ASSERT_EQ(held.Status(), nullptr);
        Seen seen = Start();
        EXPECT_EQ(frame::CURRENT_DLR_ID, shared ? 12 : 7);
        EXPECT_EQ(rt::RTrim(seen.caption), shared ? "Zarvo for Windows - TWELVE" : "Zarvo for Windows - SEVEN");
        EXPECT_TRUE(seen.children.empty());  // no dealer selection over the batch
    }
}

TEST_F(StartupTest, PicturesShowTwiceAndThenTheProfileIsWritten) {
    rt::WritePrivateProfileString("Defaults", "DataDir", "C:\\OLD\\", "qzt.ini");
    rt::WritePrivateProfileString("Report", "Copies", "2", "qzt.ini");
    Start();
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(clock.Timers().size(), 2u);
    EXPECT_EQ(clock.Timers()[0], 5000);
    const std::string folder = Path() + "/";
    EXPECT_EQ(rt::GetPrivateProfileString("Defaults", "DataDir", "", 1024, "qzt.ini"), folder);
    EXPECT_EQ(rt::GetPrivateProfileString("Defaults", "LibDir", "", 1024, "qzt.ini"), folder);
    EXPECT_EQ(rt::GetPrivateProfileString("Report", "Copies", "", 1024, "qzt.ini"), "2");
}

TEST_F(StartupTest, ADealerTableThatDoesNotOpenEndsTheProgramAfterTheMessage) {
    AddContract("ETCH", 12);
    rdd::DBSERVER held("NAME", false);  // held exclusively elsewhere
    ASSERT_EQ(held.Status(), nullptr);
    Seen seen = Start();
    EXPECT_FALSE(seen.looped);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Information");
    EXPECT_FALSE(boxes.Shown()[0].text.empty());
    EXPECT_FALSE(std::filesystem::exists(IniFile()));
}

// A folder without the program's tables, with the toolkit's own message box:
// the dealer table does not open, so the clerk reads the table server's
// message over the shell, still there after both start-up pictures have gone
// by themselves, and the program ends after it without its main loop.
TEST_F(StartupTest, AFolderWithoutTablesShowsTheMessageOverTheShellAndEnds) {
    for (const auto& entry : std::filesystem::directory_iterator(Path()))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    gui::seams::SetMessageBoxHandler({});
    auto pictures = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == "SPLASHSCREEN";
        return n;
    };
    struct Box {
        std::string title, text, over;
    };
    std::vector<Box> seen;
    bool looped = false;
    frame::APP app;
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (app.Looping() || ++ticks > 500) {  // gone wrong: end it
            poll.stop();
            looped = app.Looping();
            if (box) box->reject();
            if (app.Shell()) app.Shell()->Destroy();
            return;
        }
        if (!box || pictures() > 0) return;  // the pictures' timers run while the box is up
        seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                        box->parentWidget() ? box->parentWidget()->objectName().toStdString() : ""});
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    app.START();
    Settle();
    EXPECT_FALSE(looped);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Information");
    EXPECT_FALSE(seen[0].text.empty());
    EXPECT_EQ(seen[0].over, "STANDARDSHELLWINDOW");
    EXPECT_FALSE(std::filesystem::exists(IniFile()));
}

}  // namespace
