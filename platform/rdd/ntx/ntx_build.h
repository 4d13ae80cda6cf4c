#pragma once
// Bulk load: a fresh tree over sorted entries, built bottom-up in memory.
#include "rdd/ntx/ntx_format.h"

#include <functional>
#include <vector>

namespace rdd::ntx {

// Sorts the entries by key and record number and drops repeats (in a
// unique index, every entry whose key an earlier one has).
void SortEntries(std::vector<Entry>& entries, bool unique);

// Lays `sorted` out as pages for file offsets 1024, 2048, ... in `image`
// and returns the root's offset. Every page but the root is at least half
// full and all leaves lie at one depth. `progress` gets (done, total).
uint32_t BuildTree(const fmt::Header& h, const std::vector<Entry>& sorted, std::vector<uint8_t>& image,
                   const std::function<void(long, long)>& progress);

}  // namespace rdd::ntx
