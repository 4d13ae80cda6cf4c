/*
 * Holds the one settings object and fills its date order and separators from the user's locale.
 * The object is built with its defaults on the first call of settings(), and everything here works
 * on it by reference, without a lock. The setters return the old value so that a caller can put it
 * back.
 */
#include "settings.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace rt {

Settings& settings() {
    static Settings s;
    return s;
}

void LoadLocaleSettings() {
    Settings& s = settings();
    // A separate locale object leaves the locale of the process unchanged. If "C" fails as well,
    // the settings stay as they were.
    locale_t loc = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (!loc) loc = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    if (!loc) return;
    // The order in which %d, %m and %y/%Y appear in the locale's date format.
    const char* fmt = nl_langinfo_l(D_FMT, loc);
    int posD = -1, posM = -1, posY = -1, pos = 0;
    char sep = 0;
    for (const char* p = fmt; p && *p; ++p) {
        if (*p == '%' && p[1]) {
            ++p;
            char c = *p;
            if (c == 'E' || c == 'O' || c == '-') { if (!p[1]) break; c = *++p; }
            // Each field takes the next position: "%d.%m.%Y" gives day 0, month 1, year 2, hence
            // DMY with ".".
            if (c == 'd' || c == 'e') posD = pos++;
            else if (c == 'm') posM = pos++;
            else if (c == 'y' || c == 'Y') posY = pos++;
            else if (c == 'D') { posM = pos++; posD = pos++; posY = pos++; sep = '/'; }
            else if (c == 'F') { posY = pos++; posM = pos++; posD = pos++; sep = '-'; }
        } else if (!sep && pos > 0 && (*p == '/' || *p == '.' || *p == '-')) {
            sep = *p;
        }
    }
    if (posD >= 0 && posM >= 0 && posY >= 0) {
        if (posY < posM && posM < posD) s.dateOrder = DateOrder::YMD;
        else if (posD < posM) s.dateOrder = DateOrder::DMY;
        else s.dateOrder = DateOrder::MDY;
    } else {
        s.dateOrder = DateOrder::MDY;
    }
    s.dateSeparator = sep ? sep : '/';
    const char* dp = nl_langinfo_l(RADIXCHAR, loc);
    const char* ts = nl_langinfo_l(THOUSEP, loc);
    s.decimalSep = (dp && *dp) ? dp[0] : '.';
    // The setting holds one byte, so a multibyte separator, such as a UTF-8 no-break space, is
    // replaced by whichever of "." and "," is not the decimal one.
    s.thousandsSep = (ts && *ts && static_cast<unsigned char>(ts[0]) < 0x80) ? ts[0]
                                                                             : (s.decimalSep == ',' ? '.' : ',');
    // The langinfo strings belong to the locale, so it is freed only after their characters are
    // copied.
    freelocale(loc);
}

bool SetDeleted() { return settings().deleted; }
bool SetDeleted(bool on) { bool old = settings().deleted; settings().deleted = on; return old; }
bool SetExclusive() { return settings().exclusive; }
bool SetExclusive(bool on) { bool old = settings().exclusive; settings().exclusive = on; return old; }
int SetEpoch() { return settings().epoch; }
int SetEpoch(int year) { int old = settings().epoch; settings().epoch = year; return old; }

}  // namespace rt
