#pragma once
// The contract tables by name, in the order each task goes through them.
#include <array>

namespace frame {

// Looked at by the start-up's emptiness check (COOLSOURCE is not among them).
inline constexpr std::array<const char*, 11> kCheckedTables = {
    "ETCH", "ZARVO", "DENT", "GAP", "PRE_PAY", "TIRE", "AUTOSAVE", "GAP_SG", "GAP_PIN", "PAINT", "XFIT"};

// Emptied by name; the etch table follows through its own class.
inline constexpr std::array<const char*, 11> kClearedTables = {
    "ZARVO", "DENT", "GAP", "PRE_PAY", "TIRE", "AUTOSAVE", "GAP_PIN", "PAINT", "COOLSOURCE", "GAP_SG", "XFIT"};

}  // namespace frame
