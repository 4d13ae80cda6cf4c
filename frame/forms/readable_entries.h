#pragma once
// Before a form's values are stored: every number and date entry must read
// as a value, or the clerk is told which one cannot be read (an error box,
// the focus on that entry) and nothing is stored.
namespace gui {
class WINDOW;
}

namespace forms {

// True when every shown, writable number and date entry of the window reads
// as a value; else the error box for the first that does not, and false.
bool EntriesReadable(gui::WINDOW& window);

}  // namespace forms
