#pragma once
// Finds a field's position by its name or alias, letter case aside, with one
// or two probes of a small hash table: the program reads fields by name on
// every row it shows.
#include "dbserver.h"  // DbField
#include "name_match.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rdd {

class FieldLookup {
public:
    // Aliases ("" = none) win over field names.
    void Build(const std::vector<DbField>& fields, const std::vector<std::string>& aliases);
    int Find(std::string_view name) const;  // 1-based; 0 when none
    void Clear() { slots_.clear(); longNames_.clear(); }

private:
    struct Slot {
        NameKey key;
        int pos = 0;  // 0 = empty
    };
    void Add(std::string_view name, int pos);
    size_t Home(const NameKey& k) const { return size_t((k.a ^ (k.b * 31)) * 0x9E3779B97F4A7C15ull >> 32) & mask_; }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    std::vector<std::pair<std::string, int>> longNames_;  // aliases over 16 bytes
};

}  // namespace rdd
