#pragma once
// ACCELERATOR: a table of keys that send commands, built from an
// accelerator resource. The library looks the keys up before any widget or
// the menu bar sees them: first in the table of the window that has the
// focus, then, for a child window of a shell, in the shell's table. A key
// found sends a command (an accelerator command, DISPATCH) to the window of
// that table, unless its window's menu holds that command as a disabled
// item: then the key does nothing.
#include "gui/resource.h"

#include <string_view>
#include <vector>

namespace gui {

class ACCELERATOR {
public:
    explicit ACCELERATOR(std::string_view resourceName);
    virtual ~ACCELERATOR() = default;
    // The command of a key (virtual-key code and AccelFlag bits), 0 when none.
    int Command(int virtualKey, unsigned flags) const;
    const std::vector<AcceleratorEntry>& Entries() const { return entries_; }

private:
    std::vector<AcceleratorEntry> entries_;
};

// Installs the application-wide key filter that applies the tables (once).
void InstallKeyFilter();

}  // namespace gui
