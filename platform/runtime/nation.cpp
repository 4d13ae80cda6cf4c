/*
 * Keeps the registered language modules in one list and looks words up in the module the settings
 * name. The choice is made anew on each call, so a changed setting takes effect at once.
 */
#include "nation.h"

#include "settings.h"

#include <vector>

namespace rt {
namespace {

std::vector<NationModule>& Modules() {
    static std::vector<NationModule> modules{NationModule{
        "English",
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"T", "F", "TRUE", "FALSE", "Y", "N", "YES", "NO"},
    }};
    return modules;
}

}  // namespace

void RegisterNation(const NationModule& module) {
    for (NationModule& m : Modules()) {
        if (m.name == module.name) {
            // Replaced in place, so English keeps the first slot that CurrentNation falls back to.
            m = module;
            return;
        }
    }
    Modules().push_back(module);
}

// The reference points into the list, so do not hold it across a RegisterNation call.
const NationModule& CurrentNation() {
    for (const NationModule& m : Modules())
        if (m.name == settings().nation) return m;
    return Modules().front();
}

std::string GetNatDLL() { return CurrentNation().name; }

std::string NationMessage(int number) {
    // 0x2003 gives slot 2, the word for true.
    const int slot = number - 0x2001;
    if (slot < 0 || slot >= 8) return "";
    return CurrentNation().logicWords[slot];
}

std::string NMonth(int month) { return month >= 1 && month <= 12 ? CurrentNation().months[month - 1] : ""; }

std::string CMonth(Date d) { return d.IsEmpty() ? "" : NMonth(d.Month()); }

std::string CDoW(Date d) { return d.IsEmpty() ? "" : CurrentNation().weekdays[d.DayOfWeek() - 1]; }

}  // namespace rt
