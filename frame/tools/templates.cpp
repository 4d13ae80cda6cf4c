// Dialog templates of the import window, the table maintenance dialog, the
// "Working" box, the progress window and the report copies dialog.
#include "gui/resource.h"

namespace tools {
namespace {

using gui::ControlKind;
namespace IS = gui::ItemStyle;
namespace WS = gui::WindowStyle;

// Shared by the buttons of the first two templates; the later ones give their own sizes.
constexpr int kButtonW = 54, kButtonH = 14;

// Looked up by the name "Download_File", which DOWNLOAD_FILE passes to Create. These objects
// register themselves during static initialisation, so the templates are in place before a window
// is built at run time. The style word is 0, so this template asks for no window style of its own.
const gui::Registration downloadFile(gui::DialogTemplate{
    "Download_File", "Import File", 279, 196, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::PushButton, .name = "PUSHBUTTON1", .text = "Select File", .x = 112,
         .y = 91, .width = kButtonW, .height = kButtonH, .style = IS::Default},
    }});

// The control names are used as strings in REINDEX: PBDONE and PBREINDEX as registered methods,
// CBDATABASES to fill and read the list. Renaming one here breaks that link without a compile
// error. The combo box has no text of its own because the constructor fills it.
const gui::Registration reIndex(gui::DialogTemplate{
    "ReIndex", "ReIndex Tables", 263, 204, WS::Caption | WS::SysMenu | WS::ModalFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::PushButton, .name = "PBDONE", .text = "Done", .x = 104, .y = 152,
         .width = kButtonW, .height = kButtonH, .description = "Cancel this Operation."},
        {.id = 101, .kind = ControlKind::FixedText, .name = "FTSELECTTABLES", .text = "Select Tables to Reindex:",
         .x = 28, .y = 14, .width = 120, .height = 10},
        {.id = 102, .kind = ControlKind::PushButton, .name = "PBREINDEX", .text = "Reindex", .x = 104, .y = 134,
         .width = kButtonW, .height = kButtonH, .description = "Reindex the Selected Table"},
        {.id = 103, .kind = ControlKind::ComboBoxEx, .name = "CBDATABASES", .x = 69, .y = 52, .width = 115,
         .height = 72, .description = "List of Data Tables"},
    }});

// Has a caption but no WS::SysMenu, unlike "ReIndex", so it asks for no close box. WORKINGDIALOG
// overrides Show to do nothing, so its text stays off the screen.
const gui::Registration workingDialog(gui::DialogTemplate{
    "WorkingDialog", "Working", 124, 35, WS::Caption | WS::ModalFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::FixedText, .name = "FIXEDTEXT1", .text = "Please Wait ...", .x = 34,
         .y = 11, .width = 54, .height = 12},
    }});

// PROGWIN::POSTINIT clears the "Some Message" text and hides the Abort button, so neither is part
// of the window as first shown. The two Custom items become XPROGBARs in PROGWIN::CreateControl,
// which tests for the name "PROGBAR"; the other is hidden unless a sub bar was asked for. The bars
// do not overlap: the first ends at 21 + 12 = 33 and the second begins at 41.
const gui::Registration progWin(gui::DialogTemplate{
    "ProgWin", "Progress Indicator...", 231, 85, WS::Popup | WS::Caption | WS::Centered, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::FixedText, .name = "MESSAGE", .text = "Some Message", .x = 10, .y = 7,
         .width = 207, .height = 12, .style = IS::NoWrap},
        {.id = 101, .kind = ControlKind::PushButton, .name = "ABORTBUTTON", .text = "&ABORT", .x = 168, .y = 64,
         .width = 53, .height = 15},
        {.id = 102, .kind = ControlKind::Custom, .name = "PROGBAR", .x = 10, .y = 21, .width = 211, .height = 12},
        {.id = 103, .kind = ControlKind::Custom, .name = "PROGSUBBAR", .x = 10, .y = 41, .width = 211,
         .height = 12},
    }});

// The title is empty here because the NO_COPIES constructor sets a caption after Create. The
// picture "99" gives the entry two digit places, so 99 is the largest number that fits.
const gui::Registration noCopies(gui::DialogTemplate{
    "No_Copies", "", 128, 95, WS::Popup | WS::Centered | WS::ModalFrame, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::SingleLineEdit, .name = "MNO_COPIES", .x = 35, .y = 38, .width = 53,
         .height = 11, .picture = "99"},
        {.id = 101, .kind = ControlKind::FixedText, .name = "FIXEDTEXT1", .text = "Number of copies to Print",
         .x = 26, .y = 18, .width = 87, .height = 14},
        {.id = 102, .kind = ControlKind::PushButton, .name = "PUSHBUTTON1", .text = "OK", .x = 46, .y = 61,
         .width = 34, .height = 12, .style = IS::Default},
    }});

}  // namespace
}  // namespace tools
