#include "rdd/ntx/ntx_build.h"

#include "rdd/ntx/ntx_tree.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <utility>

namespace rdd::ntx {
namespace {

class Builder {
public:
    Builder(const fmt::Header& h, const KeyList& keys, const std::vector<uint32_t>& order,
            std::vector<uint8_t>& image, const std::function<void(long, long)>& progress)
        : h_(h), keys_(keys), order_(order), image_(image), progress_(progress) {
        // capacity_[k]: entries a tree of height k + 1 holds with full pages.
        uint64_t cap = static_cast<uint64_t>(h.maxItems);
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
            image_.resize(image_.size() + fmt::kPageSize);
            fmt::EncodeLeaf(keys_, order_.data() + lo, count, h_, image_.data() + image_.size() - fmt::kPageSize);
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
                    const uint32_t item = order_[at++];
                    n.items.push_back({std::string(keys_.KeyView(item)), keys_.Recno(item)});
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
        if (progress_) progress_(done_, static_cast<long>(order_.size()));
    }

    const fmt::Header& h_;
    const KeyList& keys_;
    const std::vector<uint32_t>& order_;
    std::vector<uint8_t>& image_;
    const std::function<void(long, long)>& progress_;
    std::vector<uint64_t> capacity_;
    long done_ = 0;
    long reported_ = 0;
};

}  // namespace

namespace {

// A place in the key list with (up to) eight bytes of its key as one
// number, the first byte highest, so that numbers order as the bytes do.
struct Place {
    uint64_t chunk;
    uint32_t at;
    uint32_t seq;  // its rank before a sort by the next bytes, which keeps ties in that order
};

// The byte places where some key differs from the first, as [from, to):
// the bytes all keys share before and after them cannot order the keys.
// Each key's bytes are XORed with the first key's and ORed together, eight
// at a time over the list, whose keys lie side by side.
std::pair<size_t, size_t> VaryingBytes(const KeyList& keys) {
    const size_t n = keys.Size();
    const size_t width = static_cast<size_t>(keys.Width());
    if (n < 2) return {0, 0};
    const size_t period = std::lcm(width, size_t(8));  // whole keys and whole words
    const size_t words = period / 8;
    std::vector<uint64_t> pattern(words), acc(words, 0);
    const char* first = keys.Key(0);
    for (size_t b = 0; b < period; ++b) reinterpret_cast<char*>(pattern.data())[b] = first[b % width];
    const size_t total = n * width;
    std::vector<uint8_t> differs(width, 0);
    size_t at = 0;
    for (; at + period <= total; at += period)
        for (size_t j = 0; j < words; ++j) {
            uint64_t x;
            std::memcpy(&x, first + at + 8 * j, 8);
            acc[j] |= x ^ pattern[j];
        }
    for (size_t b = 0; b < period; ++b) differs[b % width] |= reinterpret_cast<const uint8_t*>(acc.data())[b];
    for (; at < total; ++at) differs[at % width] |= static_cast<uint8_t>(first[at] ^ first[at % width]);
    size_t from = 0, to = width;
    while (from < to && !differs[from]) ++from;
    while (to > from && !differs[to - 1]) --to;
    return {from, to};
}

uint64_t ChunkOf(const char* bytes, size_t n) {
    uint64_t v = 0;
    for (size_t b = 0; b < n; ++b) v |= uint64_t(static_cast<uint8_t>(bytes[b])) << (8 * (7 - b));
    return v;
}

// Sorts places[lo, hi), whose keys agree before byte `from`, by the rest of
// their keys, eight bytes at a time, keeping the order of equal keys.
void SortRest(std::vector<Place>& places, size_t lo, size_t hi, size_t from, const KeyList& keys) {
    const size_t width = static_cast<size_t>(keys.Width());
    if (hi - lo < 2 || from >= width) return;
    const size_t take = std::min<size_t>(8, width - from);
    for (size_t i = lo; i < hi; ++i) {
        places[i].chunk = ChunkOf(keys.Key(places[i].at) + from, take);
        places[i].seq = static_cast<uint32_t>(i);
    }
    std::sort(places.begin() + long(lo), places.begin() + long(hi), [](const Place& a, const Place& b) {
        return a.chunk != b.chunk ? a.chunk < b.chunk : a.seq < b.seq;
    });
    for (size_t i = lo; i < hi;) {
        size_t j = i + 1;
        while (j < hi && places[j].chunk == places[i].chunk) ++j;
        SortRest(places, i, j, from + take, keys);
        i = j;
    }
}

// Stable passes over the bytes of each item's chunk (as `chunk` gives it),
// the least significant first, skipping bytes that all items share.
template <typename T, typename Chunk>
void RadixPasses(std::vector<T>& items, std::vector<std::array<uint32_t, 257>>& count, size_t radix, Chunk chunk) {
    std::vector<T> spare(items.size());
    for (size_t b = radix; b-- > 0;) {
        uint32_t* c = count[b].data();
        if (std::find(c + 1, c + 257, items.size()) != c + 257) continue;  // all alike in this byte
        const unsigned shift = 8 * (7 - static_cast<unsigned>(b));
        for (int v = 0; v < 256; ++v) c[v + 1] += c[v];
        for (const T& p : items) spare[c[(chunk(p) >> shift) & 0xFF]++] = p;
        items.swap(spare);
    }
}

}  // namespace

std::vector<uint32_t> SortedOrder(const KeyList& keys, bool unique) {
    // The places in the list are sorted, not the keys: each place goes with
    // its key's first eight bytes as one number, and these pairs are sorted
    // by the number's bytes, least significant first, each pass keeping the
    // order of the one before; the pairs are read one after another in every
    // pass. A short key and its place fit one number of eight bytes, half
    // the bytes to move. Where longer keys share their first bytes, the rest
    // decides.
    // Only the bytes where keys differ are looked at: codes padded with
    // blanks or sharing a prefix sort as short keys.
    const size_t n = keys.Size();
    const auto [from, to] = VaryingBytes(keys);
    const size_t width = to - from;
    const size_t radix = std::min<size_t>(width, 8);
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // Keys read row by row come in record order already.
    auto byRecno = [&](uint32_t a, uint32_t b) { return keys.Recno(a) < keys.Recno(b); };
    const bool listOrder = std::is_sorted(order.begin(), order.end(), byRecno);
    if (!listOrder) std::stable_sort(order.begin(), order.end(), byRecno);
    // How often each byte value stands at each place, for all places in one
    // sweep; counted in two sets, alternately, as neighbouring keys often
    // share a byte and each count waits for the one before it.
    // The keys are read in list order, one after another.
    std::vector<std::array<uint32_t, 257>> count(2 * radix);
    std::vector<uint64_t> chunkOf(n);
    for (size_t i = 0; i < n; ++i) {
        const char* key = keys.Key(i) + from;
        std::array<uint32_t, 257>* set = count.data() + (i & 1) * radix;
        for (size_t b = 0; b < radix; ++b) ++set[b][static_cast<uint8_t>(key[b]) + 1u];
        chunkOf[i] = ChunkOf(key, radix);
    }
    for (size_t b = 0; b < radix; ++b)
        for (size_t v = 0; v < 257; ++v) count[b][v] += count[radix + b][v];
    auto recnoSame = [&](uint32_t a, uint32_t b) { return unique || keys.Recno(a) == keys.Recno(b); };

    const unsigned spareBits = 64 - 8 * static_cast<unsigned>(radix);
    if (width == radix && spareBits > 0 && spareBits < 64 && n < (uint64_t(1) << spareBits)) {
        const uint64_t low = (uint64_t(1) << spareBits) - 1;
        // In list order, each number takes its place in its own slot.
        std::vector<uint64_t> chunks;
        if (listOrder) {
            chunks = std::move(chunkOf);
            for (size_t i = 0; i < n; ++i) chunks[i] |= i;
        } else {
            chunks.resize(n);
            for (size_t i = 0; i < n; ++i) chunks[i] = chunkOf[order[i]] | i;
        }
        chunkOf = {};
        RadixPasses(chunks, count, radix, [](uint64_t v) { return v; });
        std::vector<uint32_t> sorted;
        sorted.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t at = order[chunks[i] & low];
            if (i > 0 && (chunks[i] & ~low) == (chunks[i - 1] & ~low) && recnoSame(sorted.back(), at)) continue;
            sorted.push_back(at);
        }
        return sorted;
    }

    std::vector<Place> places(n);
    for (size_t i = 0; i < n; ++i) places[i] = {chunkOf[order[i]], order[i], 0};
    chunkOf = {};
    RadixPasses(places, count, radix, [](const Place& p) { return p.chunk; });
    if (width > radix) {
        for (size_t lo = 0; lo < n;) {
            size_t hi = lo + 1;
            while (hi < n && places[hi].chunk == places[lo].chunk) ++hi;
            SortRest(places, lo, hi, from + radix, keys);
            lo = hi;
        }
    }
    // Keys of up to eight bytes are whole in their numbers.
    auto same = [&](const Place& a, const Place& b) {
        return (width > radix ? std::memcmp(keys.Key(a.at) + from, keys.Key(b.at) + from, width) == 0
                              : a.chunk == b.chunk) &&
               recnoSame(a.at, b.at);
    };
    order.clear();
    for (size_t i = 0; i < n; ++i)
        if (i == 0 || !same(places[i - 1], places[i])) order.push_back(places[i].at);
    return order;
}

uint32_t BuildTree(const fmt::Header& h, const KeyList& keys, const std::vector<uint32_t>& order,
                   std::vector<uint8_t>& image, const std::function<void(long, long)>& progress) {
    return Builder(h, keys, order, image, progress).Run();
}

}  // namespace rdd::ntx
