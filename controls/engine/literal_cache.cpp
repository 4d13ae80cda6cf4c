/*
 * Holds ten optional texts in one process-wide cache and searches arrays of values. SETLITERAL
 * first makes sure that the cache matches the current nation module, then reads and perhaps
 * changes one slot; INITLITERALCACHE discards everything. The ASCANEXACT search is independent of
 * the cache, and its value form wraps its test form.
 */
#include "literal_cache.h"

#include "runtime/nation.h"

#include <array>
#include <cmath>

namespace controls {
namespace {

struct LiteralCache {
    std::array<std::optional<std::string>, 10> slots;
    std::string nation;
    bool loaded = false;
};

LiteralCache& Cache() {
    static LiteralCache cache;
    return cache;
}

}  // namespace

void INITLITERALCACHE() { Cache() = LiteralCache{}; }

std::string SETLITERAL(const rt::Value& messageNumber, const std::optional<std::string>& newLiteral,
                       const rt::Value& force) {
    LiteralCache& c = Cache();
    if (c.loaded && c.nation != rt::GetNatDLL()) c.loaded = false;
    if (!c.loaded) {
        // Clears slots 9 and 10 too, which the loop below does not fill.
        c = LiteralCache{};
        c.nation = rt::GetNatDLL();
        for (int k = 1; k <= 8; ++k) c.slots[k - 1] = rt::NationMessage(0x2000 + k);
        c.loaded = true;
    }
    if (!messageNumber.IsNumber()) return "";
    const double slotValue = messageNumber.AsNumber() - 0x2000;
    // Checked as a double, so a fraction or an out-of-range number is turned away before the cast
    // to an index; 0x2003 becomes slot 3, index 2.
    if (slotValue != std::floor(slotValue) || slotValue < 1 || slotValue > 10) return "";
    std::optional<std::string>& slot = c.slots[static_cast<size_t>(slotValue) - 1];
    std::string before = slot.value_or("");
    if (newLiteral) slot = *newLiteral;
    else if (force.IsLogic() && force.AsLogic()) slot.reset();
    return before;
}

int ASCANEXACT(std::span<const rt::Value> array, const std::function<bool(const rt::Value&)>& test,
               std::optional<int> start, std::optional<int> count) {
    const int size = static_cast<int>(array.size());
    if (size == 0) return 0;
    int n = count.value_or(size);
    int from = 1;
    int step = 1;
    // With five elements, a count of -3 and no start, the search visits 5, 4 and 3.
    if (n < 0) {
        step = -1;
        n = -n;
        from = start.value_or(size);
    } else {
        from = start.value_or(1);
    }
    if (from < 1 || from > size) return 0;
    for (int i = from; i >= 1 && i <= size && n > 0; i += step, --n)
        if (test(array[i - 1])) return i;
    return 0;
}

int ASCANEXACT(std::span<const rt::Value> array, const rt::Value& value, std::optional<int> start,
               std::optional<int> count) {
    return ASCANEXACT(array, [&value](const rt::Value& v) { return v == value; }, start, count);
}

}  // namespace controls
