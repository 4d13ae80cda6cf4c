#pragma once
// The dealer-number counter: the single row of table ID_NUM holds the last
// dealer number given out. A number is taken under the row's lock: the row
// is locked and read again, raised by one and committed before the lock is
// let go, so two workstations never get the same number.
#include <string>

namespace dealers {

constexpr long kLastDealerNumber = 999;  // the counter field holds three digits

struct TakenNumber {
    long number = 0;      // 0 when none was taken
    std::string refusal;  // then, what to tell the clerk
};

// Takes the next dealer number. `lockText` is what a refused lock says.
TakenNumber TakeDealerNumber(const std::string& lockText);

}  // namespace dealers
