/*
 * Builds a B-tree from sorted keys by cutting their order into ranges recursively: each call
 * appends its children's pages to the image, then its own, so the root comes last. Leaves are
 * filled straight from the key list, while branches keep the entries that lie between their
 * children's ranges. Links assume that the image starts at file offset 1024, and MoveTree shifts
 * them for another place.
 */
#include "rdd/ntx/ntx_build.h"

#include "rdd/ntx/ntx_tree.h"

#include <algorithm>
#include <cstring>

namespace rdd::ntx {
namespace {

class Builder {
public:
    Builder(const fmt::Header& h, const KeyList& keys, const std::vector<uint32_t>& order,
            std::vector<uint8_t>& image, const std::function<void(long, long)>& progress)
        : h_(h), keys_(keys), order_(order), image_(image), progress_(progress) {
        fmt::EncodeLeaf(keys, nullptr, 0, h, blankLeaf_.data());
        // capacity_[k]: entries a tree of height k + 1 holds with full pages.
        uint64_t cap = static_cast<uint64_t>(h.maxItems);
        // The height is settled before a page is made: with maxItems 4 the capacities run 4, 24 (4
        // + 5 * 4), 124, so 10 entries take two levels. No entries still give one level, hence an
        // empty leaf as the root.
        capacity_.push_back(cap);
        while (cap < order.size()) {
            cap = h.maxItems + (h.maxItems + 1) * cap;
            capacity_.push_back(cap);
        }
    }

    uint32_t Run() {
        image_.clear();
        image_.reserve((order_.size() / static_cast<size_t>(std::max(1, h_.maxItems / 2)) + 2) * fmt::kPageSize);
        uint32_t root = Build(0, order_.size(), static_cast<int>(capacity_.size()) - 1);
        Report();
        return root;
    }

private:
    // Subtree of entries [lo, hi) of height `level` + 1; returns its page.
    uint32_t Build(size_t lo, size_t hi, int level) {
        fmt::Node n;
        size_t count = hi - lo;
        if (level == 0) {
            // Leaves, nearly all the pages: straight from the keys.
            uint32_t offset = static_cast<uint32_t>((image_.size() / fmt::kPageSize + 1) * fmt::kPageSize);
            // Each leaf starts as a copy of an empty one.
            image_.insert(image_.end(), blankLeaf_.begin(), blankLeaf_.end());
            // The address is taken after the insert, which may have moved the image's storage.
            fmt::FillLeaf(keys_, order_.data() + lo, count, h_, image_.data() + image_.size() - fmt::kPageSize);
            done_ += static_cast<long>(count);
            if (done_ - reported_ >= 4096) Report();
            return offset;
        } else {
            // As few children as hold the entries, sharing them evenly.
            uint64_t below = capacity_[static_cast<size_t>(level) - 1];
            // With c children there are c * below places in them and c - 1 between them, so this
            // is (count + 1) / (below + 1) rounded up. Ten entries over leaves of 4 give 15 / 5 =
            // 3 children, which share 10 - 2 = 8 entries as 3, 3 and 2; entries 3 and 7, counted
            // from 0, stay in this page.
            size_t children = static_cast<size_t>((count + 1 + below) / (below + 1));
            children = std::max<size_t>(children, 2);
            size_t share = count - (children - 1);
            size_t at = lo;
            for (size_t c = 0; c < children; ++c) {
                size_t take = share / children + (c < share % children ? 1 : 0);
                n.child.push_back(Build(at, at + take, level - 1));
                at += take;
                if (c + 1 < children) {
                    const uint32_t item = order_[at++];
                    n.items.push_back({std::string(keys_.KeyView(item)), keys_.Recno(item)});
                    ++done_;
                }
            }
        }
        // Worked out after the recursion, since the children's pages have lengthened the image.
        n.offset = static_cast<uint32_t>((image_.size() / fmt::kPageSize + 1) * fmt::kPageSize);
        image_.resize(image_.size() + fmt::kPageSize);
        fmt::Page page;
        fmt::EncodeNode(n, h_, page);
        std::memcpy(image_.data() + image_.size() - fmt::kPageSize, page.data(), page.size());
        return n.offset;
    }

    void Report() {
        reported_ = done_;
        if (progress_) progress_(done_, static_cast<long>(order_.size()));
    }

    const fmt::Header& h_;
    const KeyList& keys_;
    const std::vector<uint32_t>& order_;
    std::vector<uint8_t>& image_;
    const std::function<void(long, long)>& progress_;
    std::vector<uint64_t> capacity_;
    fmt::Page blankLeaf_;
    long done_ = 0;
    long reported_ = 0;
};

}  // namespace

uint32_t MoveTree(const fmt::Header& h, std::vector<uint8_t>& image, uint32_t root, uint32_t base) {
    // base must be a page offset of at least 1024, or the unsigned difference wraps. With base
    // 5120 the shift is 4096, and a root at 3072 moves to 7168.
    const uint32_t shift = base - fmt::kPageSize;
    if (shift == 0) return root;
    for (size_t at = 0; at + fmt::kPageSize <= image.size(); at += fmt::kPageSize)
        fmt::ShiftChildren(h, shift, image.data() + at);
    return root + shift;
}

uint32_t BuildTree(const fmt::Header& h, const KeyList& keys, const std::vector<uint32_t>& order,
                   std::vector<uint8_t>& image, const std::function<void(long, long)>& progress) {
    return Builder(h, keys, order, image, progress).Run();
}

}  // namespace rdd::ntx
