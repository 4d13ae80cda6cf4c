/*
 * Registers the menu, dialog templates, accelerator tables and window classes as static objects,
 * so that windows can later ask for them by name, and builds the test windows on them. In the
 * shell a menu item or accelerator key carries a number, the number is tied to an event name, and
 * that name matches a method registered on the shell or a registered window class. The windows do
 * little beyond counting what reached them, and tests read the counters. A separate helper moves
 * the process into a temporary folder and back.
 */
#include "testwindows.h"

#include "gui/accelerator.h"
#include "gui/registry.h"
#include "gui/resource.h"

#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace guitest {
namespace {

using gui::ControlKind;
namespace IS = gui::ItemStyle;

// The fields cover different cases: a picture, a hidden style, a read-only style and a default
// button. TestForm registers a method for PBOK but none for PBNOTHING, so a press of each takes a
// different path.
const gui::Registration form(gui::DialogTemplate{
    "TestForm", "Test form", 200, 100, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::FixedText, .name = "SC_NAME", .text = "&Name:", .x = 5, .y = 5, .width = 40, .height = 10},
        {.id = 101, .kind = ControlKind::SingleLineEdit, .name = "MNAME", .x = 50, .y = 5, .width = 100, .height = 12,
         .picture = "@!", .description = "Customer name"},
        {.id = 102, .kind = ControlKind::SingleLineEdit, .name = "MAMT", .x = 50, .y = 20, .width = 60, .height = 12},
        {.id = 103, .kind = ControlKind::SingleLineEdit, .name = "MHIDDEN", .x = 50, .y = 35, .width = 60, .height = 12,
         .style = IS::Hidden},
        {.id = 104, .kind = ControlKind::SingleLineEdit, .name = "MRO", .x = 50, .y = 50, .width = 60, .height = 12,
         .style = IS::ReadOnly},
        {.id = 105, .kind = ControlKind::PushButton, .name = "PBOK", .text = "OK", .x = 140, .y = 80, .width = 50, .height = 14,
         .style = IS::Default},
        {.id = 106, .kind = ControlKind::PushButton, .name = "PBNOTHING", .text = "Nothing", .x = 80, .y = 80, .width = 50, .height = 14},
        {.id = 107, .kind = ControlKind::SingleLineEdit, .name = "MPHONE", .x = 50, .y = 65, .width = 60, .height = 12,
         .picture = "999-999-9999"},
    }});

using gui::MenuItemResource;
// Apart from the separator, each entry's number, popups included, must also stand in the table in
// TestShell's constructor, which gives it an event name.
const gui::Registration menu(gui::MenuResource{
    "TestMenu",
    {
        MenuItemResource{10, "&File", {{1, "&Run\tAlt+E"}, {2, "&Open"}, {3, "&Modal"}, {4, "Nothing"}, gui::MenuSeparator(), {9, "E&xit\tAlt+F4"}}},
        MenuItemResource{20, "&Edit", {{21, "Edit item"}}},
        MenuItemResource{30, "&Reports", {{31, "Report"}}},
        MenuItemResource{40, "&Window", {{41, "&Cascade"}}},
    }});

const gui::Registration data(gui::DialogTemplate{
    "TestData", "Test data", 200, 80, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::SingleLineEdit, .name = "NAME", .x = 50, .y = 5, .width = 100, .height = 12},
        {.id = 101, .kind = ControlKind::SingleLineEdit, .name = "AMT", .x = 50, .y = 20, .width = 60, .height = 12},
        {.id = 102, .kind = ControlKind::SingleLineEdit, .name = "BORN", .x = 50, .y = 35, .width = 60, .height = 12},
        {.id = 103, .kind = ControlKind::SingleLineEdit, .name = "MNOTE", .x = 50, .y = 50, .width = 60, .height = 12},
        {.id = 104, .kind = ControlKind::PushButton, .name = "PBOK", .text = "OK", .x = 140, .y = 62, .width = 50, .height = 14},
        {.id = 105, .kind = ControlKind::ComboBoxEx, .name = "MPICK", .x = 5, .y = 62, .width = 60, .height = 18},
    }});

const gui::Registration list(gui::DialogTemplate{
    "TestList", "Test list", 200, 120, 0, "MS Shell Dlg", 8,
    {{.id = 100, .kind = ControlKind::ListView, .name = "DATALISTVIEW1", .x = 2, .y = 0, .width = 196, .height = 118}}});

// The last value in each entry is a menu item number: Alt+E gives 1, the same as "&Run", and
// Alt+F4 gives 9, the same as "E&xit". Keep them in step with the menu and with the key names in
// its texts.
const gui::Registration accelerators(gui::AcceleratorResource{
    "TestMenu", {{'E', gui::AccelFlag::Alt, 1}, {gui::VK_F4, gui::AccelFlag::Alt, 9}}});
// TestForm::DISPATCH compares against this same 22103, so the two must change together.
const gui::Registration editAccelerators(gui::AcceleratorResource{"TestEdit", {{'D', gui::AccelFlag::Control, 22103}}});

// Opened by the menu's "&Open" item.
class TESTCHILD : public TestForm {
public:
    explicit TESTCHILD(gui::WINDOW* owner) : TestForm(owner) {}
};
// The string must equal the event name that TestShell gives to item 2.
const gui::ClassRegistration<TESTCHILD> child("TESTCHILD");

// A modal dialog opened by "&Modal"; it ends itself once shown.
class TESTMODAL : public gui::DIALOGWINDOW {
public:
    explicit TESTMODAL(gui::WINDOW* owner) : DIALOGWINDOW(owner, true) {
        SetName("TESTMODAL");
        Create("TestForm");
        ++alive;
    }
    ~TESTMODAL() override { --alive; }
    void Show(int state) override {
        // Queued before the base Show, so that a Show that runs its own event loop still gets the
        // call that ends it. With Handle() as context, Qt drops the call if that object is
        // destroyed first.
        QTimer::singleShot(0, Handle(), [this] { EndDialog(1); });
        DIALOGWINDOW::Show(state);
        // Counted only after the base Show has returned.
        ++shown;
    }
    static int alive, shown;
};
int TESTMODAL::alive = 0, TESTMODAL::shown = 0;
const gui::ClassRegistration<TESTMODAL> modal("TESTMODAL");

}  // namespace

TempFolder::TempFolder() {
    old_ = std::filesystem::current_path().string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable string of our own.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qgui-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
    // Leave the folder before deleting it, so that the process is not left in a directory that no
    // longer exists.
    std::filesystem::current_path(old_);
    // With an error code, remove_all reports a failed deletion here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestShell::TestShell(QObject* owner) : SHELLWINDOW(owner) {
    SetName("TESTSHELL");
    auto m = std::make_unique<gui::MENU>(this, "TestMenu");
    const std::pair<int, const char*> events[] = {{10, "FILE"}, {1, "RUNME"}, {2, "TESTCHILD"}, {3, "TESTMODAL"},
                                                  {4, "NOSUCH"}, {9, "EXIT"}, {20, "EDIT"}, {21, "EDITITEM"},
                                                  {30, "REPORTS"}, {31, "REPORT"}, {40, "WINDOW"}, {41, "CASCADE"}};
    // Item 9, for example, gets the event "EXIT" and the text "Does EXIT".
    for (auto [id, event] : events) m->RegisterItem(id, gui::HYPERLABEL(event, "", std::string("Does ") + event));
    m->SetAutoUpdate(3);
    m->Accelerator(std::make_shared<gui::ACCELERATOR>("TestMenu"));
    // Ownership moves to the shell here, so the menu must be fully set up before this line.
    Menu(std::move(m));
    EnableStatusBar();
    RegisterMethod("RUNME", [this] { ++runs; });
    RegisterMethod("EXIT", [this] { ++exits; });
    RegisterMethod("CASCADE", [this] { Arrange(1); });
}

TestForm::TestForm(QObject* owner, const char* templateName) : DATAWINDOW(owner) {
    SetName("TESTFORM");
    Create(templateName);
    RegisterMethod("PBOK", [this] { ++oks; });
    RegisterMethod("PBOTHER", [this] { ++others; });
}

long TestForm::DISPATCH(const gui::Event& e) {
    // In WM_COMMAND a high word of 1 marks an accelerator, so Ctrl+D is counted and stops here,
    // while the same number from a menu goes on to the base class.
    if (e.message == gui::WM_COMMAND && e.HiWord() == 1 && e.LoWord() == 22103) {
        ++deletes;
        return 0;
    }
    return DATAWINDOW::DISPATCH(e);
}

}  // namespace guitest
