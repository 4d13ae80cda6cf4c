#pragma once
// The report commands of the shell window: each starts the report runtime
// with its report number; PRINTAFIETCH first makes the etch transfer file.
// The menu reaches them by their names through the dispatch by name: each
// command is registered under its name and runs for the shell that
// dispatched it, opening no window.
#include <span>

namespace reports {

struct ReportCommand {
    const char* method;
    int itemId;  // the Reports menu item; 0: no item reaches it
    int number;  // the report number
};

// All 27, in the order of their report numbers' first use.
std::span<const ReportCommand> ReportCommands();

// Reports > "AFI Etch": the transfer file, then report 1 (also when there
// was nothing to send; not when the etch table did not open).
void PRINTAFIETCH();

}  // namespace reports
