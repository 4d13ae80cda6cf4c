/*
 * Converts between day numbers and calendar parts, and reads and writes dates as storage text or
 * in the settings' display order. Text input is split into year, month and day and goes through
 * FromYmd, which rejects impossible dates before ToJulian counts the days. Output goes the other
 * way through FromJulianParts. The empty date, day number 0, is handled before that conversion.
 */
#include "date.h"

#include "settings.h"

#include <cctype>
#include <ctime>

namespace rt {
namespace {

Date g_today;  // empty: use the clock

// Julian day number of a Gregorian date (valid for years 1..9999).
int32_t ToJulian(int y, int m, int d) {
    // Counts years from March, so the leap day falls at the end of a year: a is 1 for January and
    // February, which move to the previous year as months 10 and 11. For 2000-01-01, yy is 6799
    // and mm is 10, and the result is 2451545.
    int a = (14 - m) / 12;
    int yy = y + 4800 - a;
    int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

void FromJulianParts(int32_t jd, int& y, int& m, int& d) {
    int a = jd + 32044;
    int b = (4 * a + 3) / 146097;
    int c = a - 146097 * b / 4;
    int dd = (4 * c + 3) / 1461;
    int e = c - 1461 * dd / 4;
    int mm = (5 * e + 2) / 153;
    d = e - (153 * mm + 2) / 5 + 1;
    // mm counts from March as 0, so 10 and 11 are January and February: mm / 10 is then 1, which
    // takes 12 off the month and adds 1 to the year.
    m = mm + 3 - 12 * (mm / 10);
    y = 100 * b + dd - 4800 + mm / 10;
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

Date Date::FromYmd(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return Date();
    return FromJulian(ToJulian(y, m, d));
}

Date Date::Today() {
    if (!g_today.IsEmpty()) return g_today;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

void SetTodayForTesting(Date d) { g_today = d; }

// The test keeps the empty date at 0 for year, month and day; converting day number 0 would give
// 24 November of year -4713.
int Date::Year() const { int y = 0, m = 0, d = 0; if (jd_) FromJulianParts(jd_, y, m, d); return y; }
int Date::Month() const { int y = 0, m = 0, d = 0; if (jd_) FromJulianParts(jd_, y, m, d); return m; }
int Date::Day() const { int y = 0, m = 0, d = 0; if (jd_) FromJulianParts(jd_, y, m, d); return d; }
// Day 2451545 (2000-01-01) gives 2451546 % 7 = 6, plus 1 is 7, a Saturday.
int Date::DayOfWeek() const { return jd_ ? static_cast<int>((jd_ + 1) % 7) + 1 : 0; }

std::string Date::ToDbf() const {
    if (IsEmpty()) return std::string(8, ' ');
    int y, m, d;
    FromJulianParts(jd_, y, m, d);
    char buf[3 * 11 + 1];  // room for any three ints, so nothing can be cut
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

std::optional<Date> Date::FromDbf(std::string_view t) {
    bool blank = true;
    for (char c : t) if (c != ' ' && c != '0' && c != '\0') blank = false;
    // Tested before the length, so blanks, zeros or NULs of any length, even no text at all, give
    // the empty date and not nullopt.
    if (blank) return Date();
    if (t.size() != 8) return std::nullopt;
    for (char c : t) if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // The digit check above means stoi cannot throw here.
    int y = std::stoi(std::string(t.substr(0, 4)));
    int m = std::stoi(std::string(t.substr(4, 2)));
    int d = std::stoi(std::string(t.substr(6, 2)));
    Date r = FromYmd(y, m, d);
    if (r.IsEmpty()) return std::nullopt;
    return r;
}

int ExpandYear(int yy) {
    int epoch = settings().epoch;
    int century = epoch / 100 * 100;
    int y = century + yy;
    // With epoch 1930, 30 stays 1930, while 29 gives 1929, below the epoch, and becomes 2029.
    if (y < epoch) y += 100;
    return y;
}

std::string Date::ToString() const {
    const Settings& s = settings();
    const char sep = s.dateSeparator;
    const bool four = s.century;
    std::string yb = four ? "    " : "  ";
    char ys[8], ms[4], ds[4];
    if (IsEmpty()) {
        std::string two = "  ";
        switch (s.dateOrder) {
            case DateOrder::MDY: return two + sep + two + sep + yb;
            case DateOrder::DMY: return two + sep + two + sep + yb;
            case DateOrder::YMD: return yb + sep + two + sep + two;
        }
    }
    int y, m, d;
    FromJulianParts(jd_, y, m, d);
    if (four) std::snprintf(ys, sizeof ys, "%04d", y);
    else std::snprintf(ys, sizeof ys, "%02d", y % 100);
    std::snprintf(ms, sizeof ms, "%02d", m);
    std::snprintf(ds, sizeof ds, "%02d", d);
    switch (s.dateOrder) {
        case DateOrder::MDY: return std::string(ms) + sep + ds + sep + ys;
        case DateOrder::DMY: return std::string(ds) + sep + ms + sep + ys;
        case DateOrder::YMD: return std::string(ys) + sep + ms + sep + ds;
    }
    return {};
}

std::optional<Date> Date::Parse(std::string_view text) {
    // Split into runs of digits; anything else separates.
    int parts[3] = {0, 0, 0};
    int widths[3] = {0, 0, 0};
    int n = 0;
    bool inDigits = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (!inDigits) {
                if (n == 3) return std::nullopt;
                ++n;
                inDigits = true;
            }
            // Four digits at most for each part, which also keeps the sum from overflowing. A date
            // typed without separators, such as 01022024, fails here at its fifth digit.
            if (widths[n - 1] >= 4) return std::nullopt;
            parts[n - 1] = parts[n - 1] * 10 + (c - '0');
            ++widths[n - 1];
        } else {
            inDigits = false;
        }
    }
    if (n == 0) return Date();
    if (n != 3) return std::nullopt;
    int y, m, d, yw;
    switch (settings().dateOrder) {
        case DateOrder::MDY: m = parts[0]; d = parts[1]; y = parts[2]; yw = widths[2]; break;
        case DateOrder::DMY: d = parts[0]; m = parts[1]; y = parts[2]; yw = widths[2]; break;
        default:             y = parts[0]; m = parts[1]; d = parts[2]; yw = widths[0]; break;
    }
    // The number of digits typed decides, not the value: 24 is expanded by the epoch, while 0024
    // stays the year 24.
    if (yw <= 2) y = ExpandYear(y);
    Date r = FromYmd(y, m, d);
    if (r.IsEmpty()) return std::nullopt;
    return r;
}

}  // namespace rt
