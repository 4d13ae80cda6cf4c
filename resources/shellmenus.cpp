// Menu resources "EmptyShellMenu" and "StandardShellMenu" and their
// accelerator tables: the two general menus of a shell.
#include "gui/messages.h"
#include "gui/resource.h"

namespace {

using gui::MenuItemResource;
using gui::MenuSeparator;
namespace AF = gui::AccelFlag;

// Pointer to the one gui::MenuItem function, so that an overload added there would break this
// line. All arguments must be written out in the rows.
constexpr auto* Item = &gui::MenuItem;
constexpr auto* Sub = &gui::MenuPopup;

// The ids 32001 (Open) and 32031 (About) are the same in both menus, so one handler can serve
// either. The others differ: Exit is 16700 here but 17694 in the standard menu, and code that
// handles both menus has to know both numbers.
const gui::Registration emptyShellMenu(gui::MenuResource{
    "EmptyShellMenu",
    {
        Sub(16693, "&File",
            {
                Item(32001, "&Open...\tCtrl+O"),
                MenuSeparator(),
                Item(16696, "P&rint Setup..."),
                MenuSeparator(),
                Item(16698, "&Send..."),
                MenuSeparator(),
                Item(16700, "E&xit\tAlt+F4"),
            }),
        Sub(16701, "&Help",
            {
                Item(16702, "&Index\tF1"),
                Item(16703, "&Using Help"),
                MenuSeparator(),
                Item(32031, "&About..."),
            }),
    }});

// A letter is given as its capital, which names the key and does not ask for Shift; Shift has a
// flag of its own. A flag value of 0 means the bare key, as for F1.
const gui::Registration emptyShellAccelerators(gui::AcceleratorResource{
    "EmptyShellMenu",
    {
        {'O', AF::Control, 32001},
        {gui::VK_F4, AF::Alt, 16700},
        {gui::VK_F1, 0, 16702},
    }});

// Within each popup the letters marked with "&" are distinct: "P&rint Setup..." uses R beside the
// P of "&Print", and "Pre&vious" uses V beside the P of "&Paste". A new item needs a letter that
// is still free in its popup.
const gui::Registration standardShellMenu(gui::MenuResource{
    "StandardShellMenu",
    {
        Sub(17685, "&File",
            {
                Item(32001, "&Open...\tCtrl+O"),
                Item(17687, "&Close"),
                MenuSeparator(),
                Item(17689, "&Print"),
                Item(17690, "P&rint Setup..."),
                MenuSeparator(),
                Item(17692, "&Send..."),
                MenuSeparator(),
                Item(17694, "E&xit\tAlt+F4"),
            }),
        Sub(17695, "&Edit",
            {
                Item(17696, "Cu&t\tCtrl+X"),
                Item(17697, "&Copy\tCtrl+C"),
                Item(17698, "&Paste\tCtrl+V"),
                MenuSeparator(),
                Item(17700, "&Insert Record"),
                Item(17701, "&Delete Record"),
                MenuSeparator(),
                Item(17703, "G&o To Top\tCtrl+Home"),
                Item(17704, "Pre&vious"),
                Item(17705, "&Next"),
                Item(17706, "Go To &Bottom\tCtrl+End"),
            }),
        Sub(17707, "&View",
            {
                Item(17708, "&Form\tShift+F2"),
                Item(17709, "&Table\tF2"),
            }),
        Sub(17710, "&Window",
            {
                Item(17711, "&Cascade"),
                Item(17712, "&Tile"),
                Item(17713, "Close A&ll"),
            }),
        Sub(17714, "&Help",
            {
                Item(17715, "&Index\tF1"),
                Item(17716, "&Context Help\tCtrl+F1"),
                Item(17717, "&Using Help"),
                MenuSeparator(),
                Item(32031, "&About..."),
            }),
    }});

// F1 and F2 each appear twice and differ only in their modifier: F2 is Table (17709) and Shift+F2
// is Form (17708). The eleven rows match the eleven captions above that show a shortcut.
const gui::Registration standardShellAccelerators(gui::AcceleratorResource{
    "StandardShellMenu",
    {
        {'O', AF::Control, 32001},
        {gui::VK_F4, AF::Alt, 17694},
        {'X', AF::Control, 17696},
        {'C', AF::Control, 17697},
        {'V', AF::Control, 17698},
        {gui::VK_HOME, AF::Control, 17703},
        {gui::VK_END, AF::Control, 17706},
        {gui::VK_F2, AF::Shift, 17708},
        {gui::VK_F2, 0, 17709},
        {gui::VK_F1, 0, 17715},
        {gui::VK_F1, AF::Control, 17716},
    }});

}  // namespace
