#pragma once
// The whole numbers and amounts a report prints, read from the tables'
// numbers: refused beyond 10^15 (whole numbers, or cents of an amount), so
// that each is held exactly and no total of them can overflow.
#include <optional>

namespace qztrun {

constexpr long long kNumberLimit = 1'000'000'000'000'000;  // exclusive, both signs

// `value` rounded half away from zero; none when out of range.
std::optional<long long> WholeNumber(double value);
// `amount` in cents; none when out of range.
std::optional<long long> Cents(double amount);
// Adds `cents` to `total`; false, `total` unchanged, when the sum would be
// out of range.
bool AddCents(long long& total, long long cents);

}  // namespace qztrun
