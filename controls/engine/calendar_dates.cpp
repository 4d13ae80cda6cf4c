/*
 * Stateless helpers on which the month calendar builds its date moves, hit tests and column order.
 */
#include "calendar_dates.h"

namespace controls {

bool ISLEAPYEAR(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

rt::Date EarliestDate() { return rt::Date::FromYmd(1, 1, 1); }

rt::Date LatestDate() { return rt::Date::FromYmd(9999, 12, 31); }

rt::Date FIRSTDAYOFMONTH(rt::Date d) { return d - d.Day() + 1; }

// Counted within the month, so that December 9999 has a last day too.
rt::Date LASTDAYOFMONTH(rt::Date d) { return rt::Date::FromYmd(d.Year(), d.Month(), rt::DaysInMonth(d.Year(), d.Month())); }

rt::Date DATEDEC(rt::Date d, uint16_t n) { return d - static_cast<int>(n); }

int GETMONTH(int id) { return id - 3000; }

bool POINTINSIDE(const Rect& r, int x, int y) { return !(x < r.left || y < r.top || x > r.right || y > r.bottom); }

// Red takes the lowest byte: (1, 2, 3) gives 1 + 512 + 196608 = 197121.
uint32_t MAKERGB(uint8_t red, uint8_t green, uint8_t blue) {
    return red + 256u * green + 65536u * blue;
}

int FirstDayFromLocale(int localeDay) {
    if (localeDay < 0 || localeDay > 6) return 1;
    // Moves from a Monday-based to a Sunday-based count: Monday 0 gives 2, and Sunday 6 wraps
    // through 7 % 7 to 1.
    return (localeDay + 1) % 7 + 1;
}

}  // namespace controls
