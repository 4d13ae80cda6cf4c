#pragma once
// Calendar dates as the runtime keeps them: a day number, 0 for the empty
// date. Shown and read in the locale's date order (settings()), two-digit
// years read within the epoch window.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Date {
public:
    Date() = default;                       // the empty date
    static Date FromYmd(int year, int month, int day);  // empty when invalid
    static Date FromJulian(int32_t jd) { Date d; d.jd_ = jd > 0 ? jd : 0; return d; }
    static Date Today();                    // through the clock seam below

    bool IsEmpty() const { return jd_ == 0; }
    int32_t Julian() const { return jd_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfWeek() const;                  // 1 = Sunday ... 7 = Saturday

    Date operator+(int days) const { return IsEmpty() ? *this : FromJulian(jd_ + days); }
    Date operator-(int days) const { return IsEmpty() ? *this : FromJulian(jd_ - days); }
    int operator-(Date other) const { return jd_ - other.jd_; }
    auto operator<=>(const Date&) const = default;

    // DBF storage: "YYYYMMDD", eight blanks for the empty date.
    std::string ToDbf() const;
    // Parses "YYYYMMDD"; blanks (or zeros) give the empty date; nullopt when malformed.
    static std::optional<Date> FromDbf(std::string_view text);

    // Display in the locale's order and separator, four-digit years when the
    // century setting is on; the empty date shows as blanks in the same shape.
    std::string ToString() const;
    // Reads a date typed in the locale's order. Two-digit years fall in the
    // window [epoch, epoch + 99]. Blank or separators-only text gives the
    // empty date; nullopt when the text is not a valid date.
    static std::optional<Date> Parse(std::string_view text);

private:
    int32_t jd_ = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Year of a two-digit year under the current epoch.
int ExpandYear(int twoDigitYear);

// Test seam for today's date: set a fixed date, or the empty date for the clock.
void SetTodayForTesting(Date d);

}  // namespace rt
