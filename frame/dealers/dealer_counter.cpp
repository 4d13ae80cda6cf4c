/*
 * Hands out the next dealer number from the counter table; a step that fails returns number 0 with
 * its reason.
 */
#include "frame/dealers/dealer_counter.h"

#include "frame/forms/table_open.h"
#include "frame/locks.h"

namespace dealers {

TakenNumber TakeDealerNumber(const std::string& lockText) {
    auto counter = forms::OpenTable("ID_NUM", true);
    if (!counter || counter->Status()) return {0, counter ? forms::StatusText(*counter) : std::string()};
    // Closes the table on every return below, refusals included.
    struct Closer {
        rdd::DBSERVER& t;
        ~Closer() { t.Close(); }
    } closer{*counter};
    counter->GoTop();
    if (counter->Eof()) return {0, "The dealer number counter (ID_NUM) has no row, so no dealer number can be given."};
    if (!frame::RECORDLOCKVERIFY(*counter, 3)) return {0, lockText};
    // Read only under the lock, since another workstation may have raised the number just before.
    // A stored 998 gives 999; a stored 999 is refused.
    const long last = static_cast<long>(counter->FieldGet("IDNO").AsInt());
    if (last >= kLastDealerNumber)
        return {0, "All dealer numbers up to 999 have been given out, so no dealer can be added."};
    if (!counter->FieldPut("IDNO", rt::Value(last + 1)) || !counter->Commit()) return {0, forms::StatusText(*counter)};
    return {last + 1, {}};
}

}  // namespace dealers
