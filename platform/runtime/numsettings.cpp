/*
 * Reads and sets the number fields of the shared settings. Setters store the value as given and
 * return the old one through std::exchange, so a caller can pass it back later to restore the
 * setting.
 */
#include "numsettings.h"

#include "settings.h"

#include <utility>

namespace rt {

int SetDecimal() { return settings().decimals; }
int SetDecimal(int decimals) { return std::exchange(settings().decimals, decimals); }
bool SetFixed() { return settings().fixed; }
bool SetFixed(bool on) { return std::exchange(settings().fixed, on); }
bool SetScience() { return settings().scientific; }
bool SetScience(bool on) { return std::exchange(settings().scientific, on); }
char SetDecimalSep() { return settings().decimalSep; }
char SetDecimalSep(char sep) { return std::exchange(settings().decimalSep, sep); }
char SetThousandSep() { return settings().thousandsSep; }
char SetThousandSep(char sep) { return std::exchange(settings().thousandsSep, sep); }

}  // namespace rt
