// The program's resources as data: templates that hold together, the menu
// and accelerator tables, and bitmaps and icons of the sizes they promise.
#include "resources/menus.h"

#include "gui/resource.h"
#include "gui/testing.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Templates, ItemsHaveUniqueIdsAndNamesAndLieInsideTheirDialog) {
    const auto names = gui::Resources::Instance().DialogNames();
    // Without this, an empty list of names would pass, since the loop would check nothing.
    EXPECT_GE(names.size(), 3u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const gui::DialogTemplate* t = gui::Resources::Instance().Dialog(name);
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->width, 0);
        EXPECT_GT(t->height, 0);
        // Both sets start afresh for each dialog, so two dialogs may use the same id or control
        // name.
        std::set<int> ids;
        std::set<std::string> controlNames;
        for (const gui::TemplateItem& item : t->items) {
            SCOPED_TRACE(item.id);
            // insert reports false in second when the id is already in the set, which is how a
            // repeat shows.
            EXPECT_TRUE(ids.insert(item.id).second);
            // Items without a name are left out, as several of them would otherwise count as
            // duplicates.
            if (!item.name.empty()) {
                EXPECT_TRUE(controlNames.insert(item.name).second);
            }
            EXPECT_GE(item.x, 0);
            EXPECT_GE(item.y, 0);
            // An item may touch the right or bottom edge: x 90 with width 10 fits a dialog 100
            // wide.
            EXPECT_LE(item.x + item.width, t->width);
            EXPECT_LE(item.y + item.height, t->height);
            // The text of a picture item is the name of its bitmap, so a misspelt name shows up
            // here as a null image.
            if (item.kind == gui::ControlKind::Picture) {
                gui::testing::EnsureApplication();
                EXPECT_FALSE(gui::Resources::Instance().Bitmap(item.text).isNull()) << item.text;
            }
        }
    }
}

TEST(Templates, FoundWithoutRegardToCase) {
    EXPECT_NE(gui::Resources::Instance().Dialog("helpabout"), nullptr);
    EXPECT_EQ(gui::Resources::Instance().Dialog("NoSuchDialog"), nullptr);
}

// Walks the menu depth first and adds an item's id before those of its submenu. Separators are
// skipped, while items that open a submenu count like the others.
void CollectIds(const std::vector<gui::MenuItemResource>& items, std::vector<int>& ids) {
    for (const auto& i : items) {
        if (i.separator) continue;
        ids.push_back(i.id);
        CollectIds(i.items, ids);
    }
}

TEST(MainMenu, HoldsSixtyItemsWithUniqueIds) {
    const gui::MenuResource* menu = gui::Resources::Instance().Menu("MainMenu");
    ASSERT_NE(menu, nullptr);
    std::vector<int> ids;
    CollectIds(menu->items, ids);
    // The 60 include the six top-level entries. In this order the first id belongs to the first
    // top-level entry, and the last to the item reached last in the final submenu.
    EXPECT_EQ(ids.size(), 60u);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids.front(), 24856);
    EXPECT_EQ(ids.back(), 24917);
    // Stops the test before items[3] could be read from a shorter list.
    ASSERT_EQ(menu->items.size(), 6u);
    EXPECT_EQ(menu->items[3].caption, "&Window");
}

TEST(Accelerators, MainMenuAndEdit) {
    const gui::AcceleratorResource* main = gui::Resources::Instance().Accelerator("MainMenu");
    const gui::AcceleratorResource* edit = gui::Resources::Instance().Accelerator("EDIT");
    // The pointers and then the entry counts are asserted, because the lines below dereference and
    // index them.
    ASSERT_NE(main, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(main->entries.size(), 2u);
    EXPECT_EQ(main->entries[0].virtualKey, 'E');
    EXPECT_EQ(main->entries[0].flags, gui::AccelFlag::Alt);
    EXPECT_EQ(main->entries[0].command, resources::IDM_MAINMENU_NEW_ETCH);
    EXPECT_EQ(main->entries[1].virtualKey, gui::VK_F4);
    EXPECT_EQ(main->entries[1].command, resources::IDM_MAINMENU_EXIT);
    ASSERT_EQ(edit->entries.size(), 1u);
    EXPECT_EQ(edit->entries[0].virtualKey, 'D');
    EXPECT_EQ(edit->entries[0].flags, gui::AccelFlag::Control);
    EXPECT_EQ(edit->entries[0].command, resources::IDC_EDIT_DELETEROW);
}

TEST(Pictures, SplashIconAndNavigationBitmapsHaveTheirSizes) {
    // Qt needs an application object before the icon can be turned into a pixmap.
    gui::testing::EnsureApplication();
    QImage splash = gui::Resources::Instance().Bitmap("SPLASH_BMP");
    EXPECT_EQ(splash.size(), QSize(107, 100));
    EXPECT_EQ(splash.depth(), 24);
    for (const char* name : {"GOTOTOP", "GOTOPREVIOUS", "GOTONEXT", "GOTOEND"})
        EXPECT_EQ(gui::Resources::Instance().Bitmap(name).size(), QSize(26, 17)) << name;
    QIcon icon = gui::Resources::Instance().Icon("101");
    ASSERT_FALSE(icon.isNull());
    const auto sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    // Gathers the distinct values of all 1024 pixels. QRgb includes alpha, so a transparent pixel
    // counts as a colour of its own within the 16 allowed.
    std::set<QRgb> colours;
    QImage large = icon.pixmap(32, 32).toImage();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) colours.insert(large.pixel(x, y));
    EXPECT_LE(colours.size(), 16u);
}

}  // namespace
