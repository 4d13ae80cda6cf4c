#pragma once
// The order of a bulk load: the keys' places sorted by key and record number.
#include "rdd/ntx/ntx_keylist.h"

#include <cstdint>
#include <vector>

namespace rdd::ntx {

// The places of `keys` in index order, by key and record number, without
// repeats (in a unique index, every key that an earlier one has).
std::vector<uint32_t> SortedOrder(const KeyList& keys, bool unique);

}  // namespace rdd::ntx
