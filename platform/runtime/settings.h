#pragma once
// Process-wide settings of the runtime. Every module reads them here; the
// program sets a few at start (deleted filter, epoch), tests switch them per
// case and put them back with SettingsGuard.
#include <string>

namespace rt {

enum class DateOrder { MDY, DMY, YMD };

struct Settings {
    bool deleted = false;        // hide rows marked deleted
    bool exclusive = false;      // open tables exclusively by default
    int epoch = 1900;            // first year of the two-digit-year window
    DateOrder dateOrder = DateOrder::MDY;
    char dateSeparator = '/';
    bool century = true;         // four-digit years when dates are shown
    char decimalSep = '.';
    char thousandsSep = ',';
    int decimals = 2;            // decimals shown for computed numbers
    bool fixed = false;          // always show `decimals` decimals
    bool scientific = false;
    std::string nation = "English";  // name of the nation module (month, weekday and logic words)
};

// The one settings object of the process.
Settings& settings();

// Reads the date order, date separator, decimal and thousands separators of
// the user's locale (LC_TIME / LC_NUMERIC from the environment). The C and
// POSIX locales give month/day/year with "/" and ".", ",".
void LoadLocaleSettings();

// Runtime-style accessors, named as the program calls them.
bool SetDeleted();             // reads
bool SetDeleted(bool on);      // sets, returns the previous value
bool SetExclusive();
bool SetExclusive(bool on);
int SetEpoch();
int SetEpoch(int year);

// Restores every setting when it goes out of scope.
class SettingsGuard {
public:
    SettingsGuard() : saved_(settings()) {}
    ~SettingsGuard() { settings() = saved_; }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;
private:
    Settings saved_;
};

}  // namespace rt
