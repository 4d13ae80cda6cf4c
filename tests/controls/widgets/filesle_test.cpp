// The file, folder and search fields: what they hand to the platform's
// dialogs, what they take back (chosen, cancelled), read-only fields, the
// search method of the owner, and their side buttons.
#include "calendar_fixture.h"

#include "controls/bitmap_button.h"
#include "controls/filesle.h"

#include "gui/controlclasses.h"
#include "gui/cp1252.h"
#include "gui/testing.h"

namespace controlstest {
namespace {

using controls::FILESLE;
using controls::FOLDERSLE;
using controls::SEARCHSLE;

std::string Text(controls::RIGHTSLE* f) { return gui::FromQt(f->Edit()->text()); }

// The tests script the dialog's answer with Answer, open it by a double-click or the side button,
// and then compare both the request recorded in Shown() and what the field made of the answer. No
// real platform dialog appears, so the paths need not exist.
class ChooserField : public WidgetTest {
protected:
    // One for each test, so the list of requests starts empty in every test and grows over its
    // cases.
    gui::testing::ScriptedFileDialogs dialogs;
};

// An empty filter asks for "*.*" as "All Files" and an empty title becomes "Open"; a filter is
// split at its semicolons. A name already in the field is handed over as the initial file, and the
// configured folder is then left out. Cancel keeps the old text and does not mark the field as
// modified.
TEST_F(ChooserField, TheFileDialogGetsFilterFolderTitleAndTheFieldsName) {
    struct Case {
        const char* what;
        const char* text;                    // in the field before
        const char *filter, *desc, *initDir, *title;
        std::vector<std::string> filters;    // handed to the dialog
        const char *filterDesc, *initialFile, *initialDir, *caption;
        const char* answer;                  // "" = Cancel
        const char* after;
    } cases[] = {
        {"empty, all files", "", "", "", "/data", "", {"*.*"}, "All Files", "", "/data", "Open", "/data/a.dbf",
         "/data/a.dbf"},
        {"a filter and a title", "", "*.csv;*.txt", "Tables", "", "Choose a table", {"*.csv", "*.txt"}, "Tables", "", "",
         "Choose a table", "/tmp/b.csv", "/tmp/b.csv"},
        {"with a name the folder is not used", "/old/c.dbf", "", "", "/data", "", {"*.*"}, "All Files", "/old/c.dbf", "",
         "Open", "/new/d.dbf", "/new/d.dbf"},
        {"cancelled", "/old/c.dbf", "", "", "", "", {"*.*"}, "All Files", "/old/c.dbf", "", "Open", "", "/old/c.dbf"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* f = Make<FILESLE>(10, 50);
        f->Edit()->setText(k.text);
        f->XFILTER = k.filter;
        f->XFILTERDESC = k.desc;
        f->SINITDIR = k.initDir;
        f->STITLE = k.title;
        dialogs.Answer(k.answer);
        // Requests of earlier cases are still in the list, so opening is proved by one more entry
        // and not by a fixed number.
        const size_t before = dialogs.Shown().size();
        DoubleClick(f->Edit(), QPoint(5, 5));
        ASSERT_EQ(dialogs.Shown().size(), before + 1);
        const gui::FileDialogRequest& r = dialogs.Shown().back();
        EXPECT_EQ(r.filters, k.filters);
        EXPECT_EQ(r.filterDescription, k.filterDesc);
        EXPECT_EQ(r.initialFile, k.initialFile);
        EXPECT_EQ(r.initialDirectory, k.initialDir);
        EXPECT_EQ(r.caption, k.caption);
        EXPECT_FALSE(r.folder);
        EXPECT_EQ(Text(f), k.after);
        EXPECT_EQ(f->MODIFIED(), std::string(k.answer) != "");
        EXPECT_EQ(f->Edit()->window()->focusWidget(), f->Edit());
    }
}

// The field's text, without the blanks around it, is where the dialog starts; an empty field
// starts at the root. XSTARTFOLDER ends as the chosen folder or, after Cancel, as the folder the
// dialog started in, so "/" can stand there while the field stays empty.
TEST_F(ChooserField, TheFolderDialogStartsAtTheRootOrTheFieldsFolder) {
    struct Case {
        const char* what;
        const char* text;
        const char* start;   // handed to the dialog
        const char* answer;  // "" = Cancel
        const char* after;
        const char* startFolder;  // XSTARTFOLDER afterwards
    } cases[] = {
        {"empty", "", "/", "/home/clerk", "/home/clerk", "/home/clerk"},
        {"a folder, blanks around it", " /data/dealers ", "/data/dealers", "/data", "/data", "/data"},
        {"cancelled", "/data", "/data", "", "/data", "/data"},
        {"cancelled when empty", "", "/", "", "", "/"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* f = Make<FOLDERSLE>(10, 50);
        f->Edit()->setText(k.text);
        dialogs.Answer(k.answer);
        DoubleClick(f->Edit(), QPoint(5, 5));
        ASSERT_FALSE(dialogs.Shown().empty());
        const gui::FileDialogRequest& r = dialogs.Shown().back();
        EXPECT_TRUE(r.folder);
        EXPECT_EQ(r.caption, "Enter Folder");
        EXPECT_EQ(r.initialDirectory, k.start);
        EXPECT_EQ(Text(f), k.after);
        EXPECT_EQ(f->XSTARTFOLDER, k.startFolder);
    }
}

// The button takes the last 22 of the 200 pixels, so it starts at 10 + 200 - 22 = 188. The field
// gets the other 178 plus one.
TEST_F(ChooserField, SideButtonsOpenTheDialogAndReadOnlyFieldsOpenNothing) {
    struct Case {
        const char* className;
        int width, buttonX, buttonWidth, fieldWidth;
    } cases[] = {
        {"PBFILESLE", 200, 188, 22, 179},
        {"PBFOLDERSLE", 200, 188, 22, 179},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.className);
        // Made by class name, so the result arrives as a general control. The cast gives null if
        // the name leads to no control of the RIGHTSLE kind.
        auto* f = dynamic_cast<controls::RIGHTSLE*>(
            gui::CreateControl(k.className, host.get(), ++ids, gui::POINT{10, 100}, gui::DIMENSION{k.width, 22}));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Edit()->width(), k.fieldWidth);
        EXPECT_EQ(f->PB()->Handle()->x(), k.buttonX);
        EXPECT_EQ(f->PB()->Handle()->width(), k.buttonWidth);
        EXPECT_EQ(f->PB()->Handle()->height(), 23);
        dialogs.Answer("/chosen");
        QTest::mouseClick(f->PB()->Handle(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Text(f), "/chosen");
        // Read-only: neither the field nor its button opens the dialog.
        f->Edit()->setText("/kept");
        f->READONLY(true);
        // Counted after the first, successful opening, so that any further request shows up as a
        // difference.
        const size_t shown = dialogs.Shown().size();
        DoubleClick(f->Edit(), QPoint(5, 5));
        QTest::mouseClick(f->PB()->Handle(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(dialogs.Shown().size(), shown);
        EXPECT_EQ(Text(f), "/kept");
    }
}

// A window that offers "sleSearch" (or nothing) to its search fields.
class SearchHost : public Host, public controls::SearchOwner {
public:
    bool offers = true;
    // The fields and texts handed to the search method, in the order of the calls.
    std::vector<std::pair<controls::RIGHTSLE*, std::string>> calls;
    controls::SearchMethod FindSearchMethod(std::string_view name) override {
        // The name is compared in capitals, so its spelling may vary in case. An empty result
        // tells the field that there is no such method.
        if (!offers || rt::Upper(name) != "SLESEARCH") return {};
        // The method returned writes into this window's list through this, so it may only be
        // called while the window exists.
        return [this](controls::RIGHTSLE& field, const std::string& text) { calls.emplace_back(&field, text); };
    }
};

// Here the button is 30 wide and starts at 182, two pixels to the right of where the 170-pixel
// field ends.
TEST_F(ChooserField, TheSearchFieldCallsItsOwnersSearchMethod) {
    SearchHost window;
    window.Show();
    auto* f = new SEARCHSLE(&window, 300, gui::POINT{10, 100}, gui::DIMENSION{200, 22});
    EXPECT_EQ(f->Edit()->width(), 170);
    EXPECT_EQ(f->PB()->Handle()->x(), 182);
    EXPECT_EQ(f->PB()->Handle()->width(), 30);
    f->Edit()->setText("HENDERSON");
    DoubleClick(f->Edit(), QPoint(5, 5));
    QTest::mouseClick(f->PB()->Handle(), Qt::LeftButton);
    Settle();
    // One call from the double-click and one from the button. The entries are read below, so a
    // wrong count has to stop the test here.
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[0].first, f);
    EXPECT_EQ(window.calls[0].second, "HENDERSON");
    // Read-only, or an owner without the method: the field's own double-click.
    f->READONLY(true);
    DoubleClick(f->Edit(), QPoint(5, 5));
    // Made writable again, so that in the next step only the missing method can prevent the call.
    f->READONLY(false);
    window.offers = false;
    DoubleClick(f->Edit(), QPoint(5, 5));
    EXPECT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(Text(f), "HENDERSON");
    // The search field never falls back to a file dialog, not even when its owner offers no
    // method.
    EXPECT_TRUE(dialogs.Shown().empty());
}

}  // namespace
}  // namespace controlstest
