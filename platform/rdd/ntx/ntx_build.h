#pragma once
// Bulk load: a fresh tree over sorted keys, built bottom-up in memory.
#include "rdd/ntx/ntx_format.h"
#include "rdd/ntx/ntx_keylist.h"

#include <functional>
#include <vector>

namespace rdd::ntx {

// Lays the keys at the places of `order` out as pages for file offsets
// 1024, 2048, ... in `image` and returns the root's offset. Every page but
// the root is at least half full and all leaves lie at one depth.
// `progress` gets (done, total).
uint32_t BuildTree(const fmt::Header& h, const KeyList& keys, const std::vector<uint32_t>& order,
                   std::vector<uint8_t>& image, const std::function<void(long, long)>& progress);

// Moves such an image to file offsets `base`, base + 1024, ...: every link
// to a child page shifts with it. Returns the root's new offset.
uint32_t MoveTree(const fmt::Header& h, std::vector<uint8_t>& image, uint32_t root, uint32_t base);

}  // namespace rdd::ntx
