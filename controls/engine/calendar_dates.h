#pragma once
// Date and geometry helpers of the month calendar.
#include "runtime/date.h"

#include <cstdint>

namespace controls {

bool ISLEAPYEAR(int year);
// The first and last dates a date field reads, shows and stores.
rt::Date EarliestDate();  // 01/01/0001
rt::Date LatestDate();    // 12/31/9999
rt::Date FIRSTDAYOFMONTH(rt::Date d);
rt::Date LASTDAYOFMONTH(rt::Date d);
// The date `n` days earlier (n is a 16-bit unsigned count).
rt::Date DATEDEC(rt::Date d, uint16_t n);
// The month 1-12 of a month-menu command id 3001-3012.
int GETMONTH(int id);

// Client pixels, origin top-left, y downwards; the bounds belong to it.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};
bool POINTINSIDE(const Rect& r, int x, int y);
uint32_t MAKERGB(uint8_t red, uint8_t green, uint8_t blue);

// The calendar's first day of the week (1 Sunday ... 7 Saturday) for the
// locale's answer (0 Monday ... 6 Sunday). Every day a locale can name gets
// its own column; an answer outside 0-6 gives Sunday.
int FirstDayFromLocale(int localeDay);

}  // namespace controls
