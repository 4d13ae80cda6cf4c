/*
 * A static object registers a window class for each row of the command table at program start. The
 * factory starts the report and returns null, since there is no window to hand back. Run sends
 * PRINTAFIETCH through its own function, which makes the transfer file first; the other rows go
 * straight to PRINTREPORT with their number.
 */
#include "frame/reports/report_commands.h"

#include "frame/reports/printreport.h"
#include "frame/reports/transfer_file.h"

#include "gui/registry.h"

#include <string>

namespace reports {
namespace {

// Numbers 1 and 2 each stand in two rows, so the 27 commands reach 25 reports and a number does
// not identify a command.
constexpr ReportCommand kCommands[] = {
    {"PRINTAFIETCH", 24893, 1},
    {"PRINTUSETCH", 0, 1},
    {"PRINTAMERICANHERITAGELIFE", 24886, 2},
    {"PRINTDEALERS", 0, 2},
    {"PRINTARKANSASBANKERSLIFE", 24887, 3},
    {"PRINTAUTOGAP", 24909, 4},
    {"PRINTAUTOGAPXTEND", 0, 5},
    {"PRINTUSMAINTENANCE", 24906, 6},
    {"PRINTAUL", 24894, 7},
    {"PRINTIASGAP", 24892, 8},
    {"PRINTUSWGAP", 24903, 9},
    {"PRINTAUTOSAVE", 0, 10},
    {"PRINTTIRE", 24908, 11},
    {"PRINTDENTZONEALT", 0, 12},
    {"PRINTCENTRALSTATESLIFE", 24888, 13},
    {"PRINTCNAGAP", 24891, 14},
    {"PRINTPRO_CERT", 24902, 15},
    {"PRINTPAINT", 24895, 16},
    {"PRINTGAP_PIN", 24907, 17},
    {"PRINTCNATIRE", 24897, 18},
    {"PRINTCOOLSOURCE", 24901, 19},
    {"PRINTUSETCHALT", 0, 20},
    {"PRINTUSWGAPALT", 24904, 21},
    {"PRINTSAFEGUARD", 24900, 22},
    {"PRINTGUARANTEETRUSTLIFE", 24889, 23},
    {"PRINTMULTISHIELD", 24898, 24},
    {"PRINT_XFIT", 24896, 25},
};

void Run(const ReportCommand& command) {
    if (std::string_view(command.method) == "PRINTAFIETCH") PRINTAFIETCH();
    else frame::PRINTREPORT(command.number);
}

struct Registration {
    Registration() {
        // The lambda may hold a reference to the row because the table has static storage.
        for (const ReportCommand& c : kCommands)
            gui::RegisterWindowClass(c.method, [&c](gui::WINDOW*) -> gui::WINDOW* {
                Run(c);
                return nullptr;
            });
    }
} const registration;

}  // namespace

std::span<const ReportCommand> ReportCommands() { return kCommands; }

void PRINTAFIETCH() {
    // Refused and CopyFailed also go on to the report.
    if (MakeTransferFile() == Transfer::OpenFailed) return;
    frame::PRINTREPORT(1);
}

}  // namespace reports
