#include "rdd/ntx/ntx_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

namespace rdd::ntx {
namespace {

// A place in the key list with (up to) eight bytes of its key as one
// number, the first byte highest, so that numbers order as the bytes do.
struct Place {
    uint64_t chunk;
    uint32_t at;
    uint32_t seq;  // its rank before a sort by the next bytes, which keeps ties in that order
};

constexpr size_t kBlock = 64;

// Folds a block of bytes into the bounds of their places. The bounds and
// the bytes do not overlap, so the compiler may take many bytes at once.
void FoldBlock(uint8_t* low, uint8_t* high, const uint8_t* in) {
#if defined(__clang__)
#pragma clang loop vectorize(assume_safety)
#elif defined(__GNUC__)
#pragma GCC ivdep
#endif
    for (size_t j = 0; j < kBlock; ++j) {
        low[j] = std::min(low[j], in[j]);
        high[j] = std::max(high[j], in[j]);
    }
}

// The least and the greatest value at each byte place of the keys. The
// list's keys lie side by side; it is read in runs of whole keys and of
// whole blocks, each byte folded into the bounds of its place in the run.
struct ByteRanges {
    std::vector<uint8_t> low, high;

    explicit ByteRanges(const KeyList& keys) {
        const size_t width = static_cast<size_t>(keys.Width());
        const size_t period = std::lcm(width, kBlock);
        std::vector<uint8_t> lo(period, 0xFF), hi(period, 0);
        const auto* bytes = reinterpret_cast<const uint8_t*>(keys.Key(0));
        const size_t total = keys.Size() * width;
        size_t at = 0;
        for (; at + period <= total; at += period)
            for (size_t block = 0; block < period; block += kBlock)
                FoldBlock(lo.data() + block, hi.data() + block, bytes + at + block);
        for (size_t j = 0; at + j < total; ++j) {
            lo[j] = std::min(lo[j], bytes[at + j]);
            hi[j] = std::max(hi[j], bytes[at + j]);
        }
        low.assign(width, 0xFF);
        high.assign(width, 0);
        for (size_t j = 0; j < period; ++j) {
            low[j % width] = std::min(low[j % width], lo[j]);
            high[j % width] = std::max(high[j % width], hi[j]);
        }
    }

    // The byte places where keys differ, as [from, to): the bytes all keys
    // share before and after them cannot order the keys.
    std::pair<size_t, size_t> Varying() const {
        size_t from = 0, to = low.size();
        while (from < to && low[from] == high[from]) ++from;
        while (to > from && low[to - 1] == high[to - 1]) --to;
        return {from, to};
    }
};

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

// Short keys as numbers of few bits: each byte place takes as many bits as
// the spread of its values needs (the ten digits take four instead of
// eight), each byte less the least value at its place. The numbers order
// as the keys do. Each key's number stands above its place in the list,
// in one word of eight bytes.
class CodedKeys {
public:
    // Keys of `bytes` bytes from `from` on, of the ranges `r`, n of them.
    CodedKeys(const ByteRanges& r, size_t from, size_t bytes, size_t n)
        : placeBits_(n > 1 ? static_cast<unsigned>(std::bit_width(n - 1)) : 0) {
        unsigned shift = placeBits_;
        for (size_t b = bytes; b-- > 0;) {
            const unsigned low = r.low[from + b], high = r.high[from + b];
            const unsigned bits = static_cast<unsigned>(std::bit_width(high - low));
            if (shift + bits > 64) return;
            if (bits == 0) continue;
            for (unsigned v = low; v <= high; ++v) table_[b][v] = uint64_t(v - low) << shift;
            shift += bits;
        }
        keyBits_ = shift - placeBits_;
        fits_ = true;
    }

    bool Fits() const { return fits_; }
    unsigned PlaceBits() const { return placeBits_; }
    unsigned KeyBits() const { return keyBits_; }
    // The number of a key of W bytes.
    template <size_t W>
    uint64_t Of(const char* key) const {
        uint64_t v = 0;
        for (size_t b = 0; b < W; ++b) v |= table_[b][static_cast<uint8_t>(key[b])];
        return v;
    }

private:
    unsigned placeBits_;
    unsigned keyBits_ = 0;
    bool fits_ = false;
    std::array<std::array<uint64_t, 256>, 8> table_{};
};

using Words = std::unique_ptr<uint64_t[]>;

// Where sorted words go: as they are, or (with `places`) as the places in
// the list they carry in their low bits.
struct SortedOut {
    uint64_t* words = nullptr;
    uint32_t* places = nullptr;
    uint64_t placeMask = 0;

    void Put(size_t i, uint64_t w) const {
        if (places) places[i] = static_cast<uint32_t>(w & placeMask);
        else words[i] = w;
    }
};

// The words word(0), word(1), ... word(n - 1) sorted by their bits
// [low, low + bits), least significant digit first, in as few stable
// passes of at most 11 bits as cover them: a count table of 2048 stays in
// the nearest cache. The digits of all passes are counted as the words
// are made, in two sets, alternately, as neighbouring words often share a
// digit and each count waits for the one before it. The last pass puts
// each word straight in its place in `out`.
template <typename Word>
void SortWords(size_t n, unsigned low, unsigned bits, Word word, const SortedOut& out) {
    Words words = std::make_unique_for_overwrite<uint64_t[]>(n);
    const unsigned passes = std::max(1u, (bits + 10) / 11);
    const unsigned digit = (bits + passes - 1) / passes;
    const uint64_t mask = (uint64_t(1) << digit) - 1;
    const size_t buckets = size_t(1) << digit;
    const size_t stride = buckets + 1, half = passes * stride;
    std::vector<uint32_t> count(2 * half, 0);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t w = words[i] = word(i);
        uint32_t* set = count.data() + (i & 1) * half;
        for (unsigned p = 0; p < passes; ++p) ++set[p * stride + ((w >> (low + p * digit)) & mask) + 1];
    }
    for (size_t v = 0; v < half; ++v) count[v] += count[half + v];
    std::vector<unsigned> needed;  // passes whose digit is not the same for all
    for (unsigned p = 0; p < passes; ++p) {
        const uint32_t* c = count.data() + p * stride;
        if (std::find(c + 1, c + buckets + 1, n) == c + buckets + 1) needed.push_back(p);
    }
    Words spare = std::make_unique_for_overwrite<uint64_t[]>(needed.size() > 1 ? n : 0);
    for (size_t k = 0; k < needed.size(); ++k) {
        uint32_t* c = count.data() + needed[k] * stride;
        for (size_t v = 0; v < buckets; ++v) c[v + 1] += c[v];
        const unsigned shift = low + needed[k] * digit;
        if (k + 1 == needed.size()) {
            for (size_t i = 0; i < n; ++i) out.Put(c[(words[i] >> shift) & mask]++, words[i]);
            return;
        }
        for (size_t i = 0; i < n; ++i) spare[c[(words[i] >> shift) & mask]++] = words[i];
        words.swap(spare);
    }
    for (size_t i = 0; i < n; ++i) out.Put(i, words[i]);
}

// Keys whose bytes [from, from + W) are all that differ, as numbers with
// their places (in `order`, or in the list when `order` is null), sorted
// into `out`.
template <size_t W>
void SortCodes(const KeyList& keys, const CodedKeys& coded, size_t from, const uint32_t* order,
               const SortedOut& out) {
    // In list order, each number takes its place in its own slot.
    SortWords(
        keys.Size(), coded.PlaceBits(), coded.KeyBits(),
        [&](size_t i) { return coded.Of<W>(keys.Key(order ? order[i] : i) + from) | i; }, out);
}

}  // namespace

std::vector<uint32_t> SortedOrder(const KeyList& keys, bool unique) {
    // The places in the list are sorted, not the keys: each place goes with
    // its key as one number, and these pairs are sorted by the number,
    // least significant digit first, each pass keeping the order of the one
    // before; the pairs are read one after another in every pass. A short
    // key and its place fit one number of eight bytes. Longer keys are
    // sorted by their first eight bytes, and where they share those, by the
    // rest.
    // Only the bytes where keys differ are looked at: codes padded with
    // blanks or sharing a prefix sort as short keys.
    const size_t n = keys.Size();
    // The list's places in record order, made only where needed.
    std::vector<uint32_t> order;
    auto placesInOrder = [&] {
        order.resize(n);
        std::iota(order.begin(), order.end(), 0u);
    };
    if (n < 2) {
        placesInOrder();
        return order;
    }
    // Keys read row by row come in record order already, each record once.
    bool listOrder = true, eachOnce = true;
    for (size_t i = 1; i < n && !keys.Numbered(); ++i) {
        listOrder &= keys.Recno(i - 1) <= keys.Recno(i);
        eachOnce &= keys.Recno(i - 1) < keys.Recno(i);
    }
    if (!listOrder) {
        placesInOrder();
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys.Recno(a) < keys.Recno(b); });
    }
    auto recnoSame = [&](uint32_t a, uint32_t b) { return unique || keys.Recno(a) == keys.Recno(b); };
    const ByteRanges ranges(keys);
    const auto [from, to] = ranges.Varying();
    const size_t width = to - from;
    const size_t radix = std::min<size_t>(width, 8);
    if (width <= 8) {
        const CodedKeys coded(ranges, from, width, n);
        if (coded.Fits()) {
            using Sort = void (*)(const KeyList&, const CodedKeys&, size_t, const uint32_t*, const SortedOut&);
            static constexpr Sort kSort[] = {SortCodes<0>, SortCodes<1>, SortCodes<2>, SortCodes<3>, SortCodes<4>,
                                             SortCodes<5>, SortCodes<6>, SortCodes<7>, SortCodes<8>};
            const uint64_t low = (uint64_t(1) << coded.PlaceBits()) - 1;
            const uint32_t* inOrder = listOrder ? nullptr : order.data();
            if (!unique && eachOnce) {
                // In list order, and no entry repeats another: the sorted
                // places are the order.
                std::vector<uint32_t> sorted(n);
                kSort[width](keys, coded, from, nullptr, SortedOut{nullptr, sorted.data(), low});
                return sorted;
            }
            const Words words = std::make_unique_for_overwrite<uint64_t[]>(n);
            kSort[width](keys, coded, from, inOrder, SortedOut{words.get()});
            std::vector<uint32_t> sorted;
            sorted.reserve(n);
            for (size_t i = 0; i < n; ++i) {
                const uint32_t at = listOrder ? static_cast<uint32_t>(words[i] & low) : order[words[i] & low];
                if (i > 0 && (words[i] & ~low) == (words[i - 1] & ~low) && recnoSame(sorted.back(), at)) continue;
                sorted.push_back(at);
            }
            return sorted;
        }
    }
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

    if (order.empty()) placesInOrder();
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
    auto same = [&, from = from](const Place& a, const Place& b) {
        return (width > radix ? std::memcmp(keys.Key(a.at) + from, keys.Key(b.at) + from, width) == 0
                              : a.chunk == b.chunk) &&
               recnoSame(a.at, b.at);
    };
    order.clear();
    for (size_t i = 0; i < n; ++i)
        if (i == 0 || !same(places[i - 1], places[i])) order.push_back(places[i].at);
    return order;
}

}  // namespace rdd::ntx
