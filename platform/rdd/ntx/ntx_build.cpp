#include "rdd/ntx/ntx_build.h"

#include "rdd/ntx/ntx_tree.h"

#include <algorithm>
#include <cstring>

namespace rdd::ntx {
namespace {

class Builder {
public:
    Builder(const fmt::Header& h, const std::vector<Entry>& sorted, std::vector<uint8_t>& image,
            const std::function<void(long, long)>& progress)
        : h_(h), e_(sorted), image_(image), progress_(progress) {
        // capacity_[k]: entries a tree of height k + 1 holds with full pages.
        uint64_t cap = static_cast<uint64_t>(h.maxItems);
        capacity_.push_back(cap);
        while (cap < sorted.size()) {
            cap = h.maxItems + (h.maxItems + 1) * cap;
            capacity_.push_back(cap);
        }
    }

    uint32_t Run() {
        image_.clear();
        image_.reserve((e_.size() / static_cast<size_t>(std::max(1, h_.maxItems / 2)) + 2) * fmt::kPageSize);
        uint32_t root = Build(0, e_.size(), static_cast<int>(capacity_.size()) - 1);
        Report();
        return root;
    }

private:
    // Subtree of entries [lo, hi) of height `level` + 1; returns its page.
    uint32_t Build(size_t lo, size_t hi, int level) {
        fmt::Node n;
        size_t count = hi - lo;
        if (level == 0) {
            // Leaves, nearly all the pages: straight from the entries.
            uint32_t offset = static_cast<uint32_t>((image_.size() / fmt::kPageSize + 1) * fmt::kPageSize);
            image_.resize(image_.size() + fmt::kPageSize);
            fmt::EncodeLeaf(e_.data() + lo, count, h_, image_.data() + image_.size() - fmt::kPageSize);
            done_ += static_cast<long>(count);
            if (done_ - reported_ >= 4096) Report();
            return offset;
        } else {
            // As few children as hold the entries, sharing them evenly.
            uint64_t below = capacity_[static_cast<size_t>(level) - 1];
            size_t children = static_cast<size_t>((count + 1 + below) / (below + 1));
            children = std::max<size_t>(children, 2);
            size_t share = count - (children - 1);
            size_t at = lo;
            for (size_t c = 0; c < children; ++c) {
                size_t take = share / children + (c < share % children ? 1 : 0);
                n.child.push_back(Build(at, at + take, level - 1));
                at += take;
                if (c + 1 < children) {
                    n.items.push_back(e_[at++]);
                    ++done_;
                }
            }
        }
        n.offset = static_cast<uint32_t>((image_.size() / fmt::kPageSize + 1) * fmt::kPageSize);
        image_.resize(image_.size() + fmt::kPageSize);
        fmt::Page page;
        fmt::EncodeNode(n, h_, page);
        std::memcpy(image_.data() + image_.size() - fmt::kPageSize, page.data(), page.size());
        return n.offset;
    }

    void Report() {
        reported_ = done_;
        if (progress_) progress_(done_, static_cast<long>(e_.size()));
    }

    const fmt::Header& h_;
    const std::vector<Entry>& e_;
    std::vector<uint8_t>& image_;
    const std::function<void(long, long)>& progress_;
    std::vector<uint64_t> capacity_;
    long done_ = 0;
    long reported_ = 0;
};

}  // namespace

namespace {

// The first eight key bytes as one number that orders as the bytes do.
uint64_t Prefix(const std::string& key) {
    uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i) v = v << 8 | (i < key.size() ? static_cast<uint8_t>(key[i]) : 0);
    return v;
}

}  // namespace

void SortEntries(std::vector<Entry>& entries, bool unique) {
    // Sorted as small records (the keys' first bytes, the record number, the
    // place) by their bytes, least significant first, each pass keeping the
    // order of the one before; entries are slow to compare and to move.
    // Where longer keys share their first bytes, the full keys decide.
    struct Slot {
        uint64_t prefix;
        uint32_t recno;
        uint32_t at;
        unsigned Byte(int b) const { return b < 4 ? recno >> (8 * b) & 0xFF : prefix >> (8 * (b - 4)) & 0xFF; }
    };
    const size_t n = entries.size();
    std::vector<Slot> slots(n), spare(n);
    for (size_t i = 0; i < n; ++i) slots[i] = {Prefix(entries[i].key), entries[i].recno, static_cast<uint32_t>(i)};
    // Entries made row by row come in record order already.
    const bool byRecno = std::is_sorted(slots.begin(), slots.end(),
                                        [](const Slot& a, const Slot& c) { return a.recno < c.recno; });
    for (int b = byRecno ? 4 : 0; b < 12; ++b) {
        size_t count[257] = {};
        for (const Slot& s : slots) ++count[s.Byte(b) + 1];
        if (std::find(count + 1, count + 257, n) != count + 257) continue;  // all alike in this byte
        for (int v = 0; v < 256; ++v) count[v + 1] += count[v];
        for (const Slot& s : slots) spare[count[s.Byte(b)]++] = s;
        slots.swap(spare);
    }
    auto longKey = [&](const Slot& s) { return entries[s.at].key.size() > 8; };
    for (size_t lo = 0; lo < n;) {
        size_t hi = lo + 1;
        while (hi < n && slots[hi].prefix == slots[lo].prefix) ++hi;
        if (hi - lo > 1 && std::any_of(slots.begin() + long(lo), slots.begin() + long(hi), longKey))
            std::stable_sort(slots.begin() + long(lo), slots.begin() + long(hi), [&](const Slot& a, const Slot& c) {
                return entries[a.at].key < entries[c.at].key;
            });
        lo = hi;
    }
    std::vector<Entry> sorted;
    sorted.reserve(n);
    for (const Slot& s : slots) sorted.push_back(std::move(entries[s.at]));
    entries = std::move(sorted);
    auto same = [unique](const Entry& a, const Entry& b) { return a.key == b.key && (unique || a.recno == b.recno); };
    entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
}

uint32_t BuildTree(const fmt::Header& h, const std::vector<Entry>& sorted, std::vector<uint8_t>& image,
                   const std::function<void(long, long)>& progress) {
    return Builder(h, sorted, image, progress).Run();
}

}  // namespace rdd::ntx
