#pragma once
// The cache of the nation module's logic words that the picture reading of
// logic values uses, and an exact-match array search.
#include "runtime/value.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace controls {

// Ten slots: slots 1 to 8 hold the nation module's messages 0x2001 to 0x2008,
// slots 9 and 10 hold nothing until a caller sets them. The cache loads on
// first use and reloads (losing what callers set) when the nation module
// changes. Returns the slot's text before the call ("" for an empty slot, a
// `messageNumber` that is no number or one outside 0x2001..0x200A). With
// `newLiteral` the slot takes it; without it and with `force` true the slot
// is emptied. A `force` that is no logic value counts as false.
std::string SETLITERAL(const rt::Value& messageNumber, const std::optional<std::string>& newLiteral = std::nullopt,
                       const rt::Value& force = rt::Value());

// Empties the cache, so that the next SETLITERAL loads it. Run once at start.
void INITLITERALCACHE();

// 1-based position of the first element exactly equal to `value` (texts of
// equal length and content), 0 when none. Without `start` a negative `count`
// searches backwards from the last element over |count| elements; `count`
// defaults to the array's length. A start past the end or below 1 gives 0.
int ASCANEXACT(std::span<const rt::Value> array, const rt::Value& value, std::optional<int> start = std::nullopt,
               std::optional<int> count = std::nullopt);
// The same with a test in place of the value: the first element it accepts.
int ASCANEXACT(std::span<const rt::Value> array, const std::function<bool(const rt::Value&)>& test,
               std::optional<int> start = std::nullopt, std::optional<int> count = std::nullopt);

}  // namespace controls
