#include "qztrun/numbers.h"

#include <cmath>

namespace qztrun {

std::optional<long long> WholeNumber(double value) {
    // The comparison comes first: rounding a number past the range of long
    // long gives no defined result.
    if (!(std::fabs(value) < double(kNumberLimit))) return std::nullopt;
    const long long n = std::llround(value);
    if (n <= -kNumberLimit || n >= kNumberLimit) return std::nullopt;
    return n;
}

std::optional<long long> Cents(double amount) { return WholeNumber(amount * 100); }

bool AddCents(long long& total, long long cents) {
    // Both lie within the range, so their sum cannot overflow.
    const long long sum = total + cents;
    if (sum <= -kNumberLimit || sum >= kNumberLimit) return false;
    total = sum;
    return true;
}

}  // namespace qztrun
