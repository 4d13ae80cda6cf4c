// The main menu: every item with its id, caption and event; what choosing
// each item runs or opens; the accelerators; the two switched item lists.
#include "programfolder.h"

#include "frame/app.h"
#include "frame/mainmenu.h"
#include "frame/shell.h"

#include "gui/cp1252.h"
#include "gui/datawindow.h"
#include "gui/registry.h"
#include "resources/menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>

namespace {

using frametest::StandIn;

using frametest::Settle;

class MenuTest : public frametest::ProgramFolder {
protected:
    void SetUp() override {
        shell = new frame::STANDARDSHELLWINDOW(&app);
        shell->Show();
    }
    gui::MENU& Menu() { return *shell->Menu(); }
    // Lists only visible children, in the order the shell keeps them. A child that exists but is
    // hidden does not count, so an empty result means that nothing is on screen, not that nothing
    // was created.
    std::vector<std::string> OpenWindows() {
        std::vector<std::string> names;
        for (gui::WINDOW* w : shell->ChildWindows())
            if (w->IsVisible()) names.push_back(w->Name());
        return names;
    }
    frame::APP app;
    frame::STANDARDSHELLWINDOW* shell = nullptr;
};

TEST_F(MenuTest, EveryItemCarriesItsIdCaptionAndEvent) {
    struct Expect {
        int id;
        const char* caption;
        const char* event;
    };
    // Captions are compared to the letter, spelling included. The tab separates the item's text
    // from the accelerator shown at its right, and the ampersand marks the mnemonic.
    const Expect samples[] = {
        {24856, "&File", "FILE"},
        {24857, "New Etch Policy -New AFI\tAlt+E", "ADDETCH"},
        {24858, "New Credit Life", "ETCH1"},
        {24870, "E&xit\tAlt+F4", "FILEEXIT"},
        {24883, "Select Dealer for Session", "SELECTDEALER"},
        {24905, "US Etch Alt", "REPORTS_OLD_REPORT_FORMS_US_ETCH_ALT"},
        {24907, "Deversified GAP", "PRINTGAP_PIN"},
        {24917, "&About...", "HELPABOUT"},
    };
    for (const Expect& e : samples) {
        QAction* a = Menu().Action(e.id);
        // Must stop the test here, because the next lines dereference the action.
        ASSERT_NE(a, nullptr) << e.id;
        EXPECT_EQ(gui::FromQt(a->text()), e.caption);
        EXPECT_EQ(gui::FromQt(a->objectName()), e.event);
        // The caption is held twice, in the Qt action and in the menu's own label, and both copies
        // have to agree.
        EXPECT_EQ(Menu().ItemLabel(e.id)->Caption(), e.caption);
    }
    EXPECT_EQ(Menu().ItemLabel(24870)->Description(), "End of application");
    EXPECT_EQ(Menu().ItemLabel(24870)->HelpContext(), "File_Exit");
    EXPECT_EQ(Menu().ItemLabel(24911)->HelpContext(), "WindowCascade");

    // A set, so an id registered twice would be counted once and the total of 60 below would not
    // be reached.
    std::set<int> registered;
    for (const frame::MenuRegistration& r : frame::MainMenuRegistrations()) {
        registered.insert(r.id);
        QAction* a = Menu().Action(r.id);
        ASSERT_NE(a, nullptr) << r.id;
        EXPECT_EQ(a->data().toInt(), r.id);
        EXPECT_TRUE(a->isEnabled()) << r.id;
        EXPECT_EQ(Menu().ItemLabel(r.id)->Name(), r.event);
        // A position of zero or more marks an entry that has to carry a submenu; a negative one
        // asks for no check.
        if (r.position >= 0) {
            EXPECT_NE(a->menu(), nullptr) << r.id;
        }
    }
    EXPECT_EQ(registered.size(), 60u);
    EXPECT_EQ(Menu().ItemIds().size(), 60u);
    // Submenus stand where they are registered.
    const auto bar = shell->MainWindow()->menuBar()->actions();
    // Positions count from zero: 24910 is the fourth entry on the bar, and below it 24858 is the
    // second entry of the File menu and 24899 the ninth of menu 24884.
    EXPECT_EQ(bar.at(3)->data().toInt(), 24910);
    EXPECT_EQ(Menu().Action(24856)->menu()->actions().at(1)->data().toInt(), 24858);
    EXPECT_EQ(Menu().Action(24884)->menu()->actions().at(8)->data().toInt(), 24899);
}

// ShellMethod means that the shell has a method named like the item's event. WindowClass means
// that it has none and the event names a window class to open. Nothing means that neither exists.
enum class Target { ShellMethod, WindowClass, Nothing };

// Every item that can be chosen, with what the program gives it to run.
const std::map<int, Target> kItems = {
    {24857, Target::WindowClass}, {24859, Target::WindowClass}, {24860, Target::WindowClass},
    {24861, Target::WindowClass}, {24862, Target::WindowClass}, {24863, Target::WindowClass},
    {24864, Target::WindowClass}, {24865, Target::WindowClass}, {24866, Target::WindowClass},
    {24867, Target::WindowClass}, {24868, Target::WindowClass}, {24870, Target::ShellMethod},
    {24872, Target::WindowClass}, {24873, Target::WindowClass}, {24874, Target::WindowClass},
    {24875, Target::WindowClass}, {24876, Target::WindowClass}, {24877, Target::WindowClass},
    {24878, Target::WindowClass}, {24879, Target::WindowClass}, {24880, Target::WindowClass},
    {24881, Target::WindowClass}, {24883, Target::ShellMethod}, {24905, Target::Nothing},
    {24911, Target::ShellMethod}, {24912, Target::ShellMethod}, {24914, Target::WindowClass},
    {24915, Target::WindowClass}, {24917, Target::WindowClass},
};

TEST_F(MenuTest, EachItemRunsTheShellsMethodOrOpensItsWindowClass) {
    for (auto [id, target] : kItems) {
        const std::string event = Menu().ItemLabel(id)->Name();
        SCOPED_TRACE(event);
        // The comparison works in both directions: an item listed with another target fails if the
        // shell gains a method of that name, because the method would then show up here as a
        // mismatch.
        EXPECT_EQ(shell->HasMethod(event), target == Target::ShellMethod);
        if (target == Target::Nothing) {
            EXPECT_FALSE(gui::FindWindowClass(event));
        }
        // Shell methods are only looked up in this test, not run. Selecting the dealer, tiling and
        // cascading are run in ShellMethodsOfTheMenu.
        if (target != Target::WindowClass) continue;
        if (event == "HELPABOUT") {
            // Modal: the About box holds the command until it is closed.
            bool seen = false;
            // Has to be queued before the trigger, which does not return while the box is open.
            // The timer then fires inside the box's own event loop, and the Return key closes the
            // box so that the trigger can come back.
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                seen = box && box->objectName() == "HELPABOUT";
                if (box) QTest::keyClick(box, Qt::Key_Return);
            });
            Menu().Action(id)->trigger();
            Settle();
            // Stays false when no modal box came up or when it had another name, so the check
            // covers both cases.
            EXPECT_TRUE(seen);
            EXPECT_TRUE(OpenWindows().empty());
            continue;
        }
        Menu().Action(id)->trigger();
        Settle();
        // A class that exists opens with the shell as owner; one that this
        // program does not hold yet opens nothing.
        std::vector<std::string> expected;
        // The expectation follows the registry, so the test holds whether or not a class is linked
        // in. For 24857 it is one window "ADDETCH" if that class is registered, and an empty list
        // if not.
        if (gui::FindWindowClass(event)) expected.push_back(event);
        EXPECT_EQ(OpenWindows(), expected);
        // The next item expects exactly its own window, so this one has to be gone first; Settle
        // lets the deferred deletes run.
        shell->DestroyChildWindows();
        Settle();
    }
    // Checked once for the whole loop: the scripted boxes keep every request, so a message from an
    // earlier item would still be found here.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MenuTest, ItemsWithoutATargetDoNothing) {
    Menu().Action(24905)->trigger();  // "US Etch Alt"
    Settle();
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(shell->IsVisible());
}

TEST_F(MenuTest, ShellMethodsOfTheMenu) {
    Menu().Action(24883)->trigger();  // Select Dealer for Session
    Settle();
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"DEALERSELECTION"});
    // The dealer window would otherwise be a third subwindow and spoil the count of two below.
    shell->DestroyChildWindows();

    auto* a = new StandIn(shell, "FIRST");
    auto* b = new StandIn(shell, "SECOND");
    a->Show();
    b->Show();
    Menu().Action(24912)->trigger();  // Tile
    Settle();
    auto subs = shell->MdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    // Overlap is what tells the two commands apart: tiled windows share no area, cascaded ones do.
    // The same two subwindows are measured after each command.
    EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
    Menu().Action(24911)->trigger();  // Cascade
    Settle();
    EXPECT_TRUE(subs[0]->geometry().intersects(subs[1]->geometry()));

    Menu().UpdateWindowList();  // the Window menu lists them
    int listed = 0;
    // Adds one for each matching entry, so a window listed twice would give 3 and fail as surely
    // as a missing one.
    for (QAction* item : Menu().Action(24910)->menu()->actions())
        listed += item->objectName() == "FIRST" || item->objectName() == "SECOND";
    EXPECT_EQ(listed, 2);
}

// Sends real key presses to the shell. This needs an active window for the keys to reach and an
// ADDETCH class for Alt+E to open.
class AcceleratorTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (!gui::FindWindowClass("ADDETCH"))
            gui::RegisterWindowClass("ADDETCH", [](gui::WINDOW* o) { return new StandIn(o, "ADDETCH"); });
        // Activation is asynchronous, and keys sent before it could miss the shell. If the wait
        // runs out, the failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell->Handle()));
    }
    void TearDown() override {
        // A test that fails may leave a menu open, so it is closed before the base fixture closes
        // the windows.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods) {
        // Keys go to the focused widget as they would for a user. With no focus anywhere the shell
        // itself takes them, as keyClick needs a widget.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : shell->Handle();
        QTest::keyClick(focus, key, mods);
        Settle();
    }
};

TEST_F(AcceleratorTest, AltEOpensTheEtchWindowNotTheEditMenu) {
    Press(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"ADDETCH"});
    // A menu that had dropped down would be the active popup, so null shows that the accelerator
    // took the key before any menu mnemonic.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The disabled item must swallow nothing visible into another path: the key may neither open the
// window nor fall through and drop down a menu.
TEST_F(AcceleratorTest, AltEDoesNothingOnceTheItemIsDisabled) {
    frame::DisableNoDealerItems(Menu());
    Press(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Ctrl+D belongs to the edit table, not to the main menu's table, so with only the shell open it
// has no command to run.
TEST_F(AcceleratorTest, CtrlDInTheShellDoesNothing) {
    Press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(shell->IsVisible());
}

TEST_F(AcceleratorTest, TheTablesHoldTheirKeys) {
    frame::MAINMENU_ACCELERATOR main;
    EXPECT_EQ(main.Command('E', gui::AccelFlag::Alt), resources::IDM_MAINMENU_NEW_ETCH);
    EXPECT_EQ(main.Command(gui::VK_F4, gui::AccelFlag::Alt), resources::IDM_MAINMENU_EXIT);
    // The entry count closes the table: the two lookups above are all it holds, and a key added
    // later has to be added here too.
    EXPECT_EQ(main.Entries().size(), 2u);
    frame::EDIT_ACCELERATOR edit;
    EXPECT_EQ(edit.Command('D', gui::AccelFlag::Control), 22103);
    EXPECT_EQ(edit.Entries().size(), 1u);
    // The command of Ctrl+D has no menu item, so it can be reached through the edit accelerator
    // but not through this menu.
    EXPECT_FALSE(Menu().HasItem(22103));
}

class ItemListTest : public MenuTest {
protected:
    // Goes through every id in the menu and not just the two lists, so an item switched off by
    // mistake shows up as well.
    std::set<int> Disabled() {
        std::set<int> ids;
        for (int id : Menu().ItemIds())
            if (!Menu().IsItemEnabled(id)) ids.insert(id);
        return ids;
    }
    const std::set<int> noDealer{frame::kNoDealerItems.begin(), frame::kNoDealerItems.end()};
};

TEST_F(ItemListTest, TheDealerListEnablesAllButUsEtchAlt) {
    frame::DisableNoDealerItems(Menu());
    frame::EnableDealerItems(Menu());
    // All items start enabled, so 24905 is switched off by the first call and not switched back by
    // the second.
    EXPECT_EQ(Disabled(), std::set<int>{24905});
    // The lists as the menu knows them: 18 items are never switched.
    std::set<int> switched(noDealer);
    switched.insert(frame::kDealerItems.begin(), frame::kDealerItems.end());
    // The union counts an id found in both lists once. With 60 ids in the menu, 10 of them
    // submenus, 18 are left over only if the union holds 32.
    EXPECT_EQ(Menu().ItemIds().size() - switched.size() - 10, 18u);  // 10 submenus
}

}  // namespace
