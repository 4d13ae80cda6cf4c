/*
 * A hash table with open addressing maps names to 1-based positions, and names that MakeNameKey
 * refuses go to a list searched in order. Build fills both from scratch; until then Find answers
 * 0.
 */
#include "field_lookup.h"

namespace rdd {

void FieldLookup::Build(const std::vector<DbField>& fields, const std::vector<std::string>& aliases) {
    Clear();
    // Size is a power of two, as mask_ needs, and at least twice the names: 10 names give 32
    // slots. The empty slots that remain end each probe loop.
    size_t size = 8;
    while (size < 2 * (fields.size() + aliases.size())) size *= 2;
    slots_.assign(size, Slot());
    mask_ = size - 1;
    // Added before the field names because the first holder of a name wins.
    for (size_t i = 0; i < aliases.size(); ++i)
        if (!aliases[i].empty()) Add(aliases[i], int(i) + 1);
    for (size_t i = 0; i < fields.size(); ++i) Add(fields[i].name, int(i) + 1);
}

void FieldLookup::Add(std::string_view name, int pos) {
    NameKey key;
    if (!MakeNameKey(name, &key)) {
        longNames_.emplace_back(std::string(name), pos);
        return;
    }
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
        if (slots_[i].pos == 0) {
            slots_[i] = {key, pos};
            return;
        }
        if (slots_[i].key == key) return;  // the first holder (an alias) stays
    }
}

int FieldLookup::Find(std::string_view name) const {
    NameKey key;
    if (!MakeNameKey(name, &key)) {
        for (const auto& [n, pos] : longNames_)
            if (SameNoCase(n, name)) return pos;
        return 0;
    }
    if (slots_.empty()) return 0;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
        if (slots_[i].pos == 0) return 0;
        if (slots_[i].key == key) return slots_[i].pos;
    }
}

}  // namespace rdd
