#pragma once
// Reads and writes index files byte by byte, straight from the documented
// layout and independent of the engine's own code: for checking what the
// engine writes, and for making files as other programs (or damage) leave
// them.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rdd::ntx::test {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline uint32_t U16(const Bytes& b, size_t at) { return b.at(at) | b.at(at + 1) << 8; }
inline uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
inline void Put16(Bytes& b, size_t at, uint32_t v) {
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}
inline void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// One page item as the file holds it.
struct RawItem {
    uint32_t child = 0;
    uint32_t recno = 0;
    std::string key;
};

// Header page fields at their documented offsets.
inline void PutHeader(Bytes& file, uint32_t root, int keyLength, int maxItems, int half, const std::string& expr,
                      bool unique = false) {
    if (file.size() < 1024) file.resize(1024, 0);
    Put16(file, 0, 6);
    Put16(file, 2, 1);
    Put32(file, 4, root);
    Put32(file, 8, 0);
    Put16(file, 12, static_cast<uint32_t>(keyLength + 8));
    Put16(file, 14, static_cast<uint32_t>(keyLength));
    Put16(file, 16, 0);
    Put16(file, 18, static_cast<uint32_t>(maxItems));
    Put16(file, 20, static_cast<uint32_t>(half));
    for (size_t i = 0; i < expr.size(); ++i) file[22 + i] = static_cast<uint8_t>(expr[i]);
    file[22 + expr.size()] = 0;
    file[278] = unique ? 1 : 0;
}

// Writes a page at `offset`: items (the last one holding only the rightmost
// child) placed in the slots named by `slotOrder` (slot order when empty),
// the way a writer that rotates its offset table leaves them.
inline void PutPage(Bytes& file, uint32_t offset, int keyLength, int maxItems, const std::vector<RawItem>& items,
                    std::vector<int> slotOrder = {}) {
    if (file.size() < offset + 1024) file.resize(offset + 1024, 0);
    int itemSize = keyLength + 8;
    int base = 2 + 2 * (maxItems + 1);
    if (slotOrder.empty())
        for (int i = 0; i <= maxItems; ++i) slotOrder.push_back(i);
    Put16(file, offset, static_cast<uint32_t>(items.size() - 1));
    for (int i = 0; i <= maxItems; ++i) {
        uint32_t slot = static_cast<uint32_t>(base + slotOrder[static_cast<size_t>(i)] * itemSize);
        Put16(file, offset + 2 + 2 * static_cast<uint32_t>(i), slot);
        if (static_cast<size_t>(i) < items.size()) {
            Put32(file, offset + slot, items[static_cast<size_t>(i)].child);
            Put32(file, offset + slot + 4, items[static_cast<size_t>(i)].recno);
            for (size_t k = 0; k < items[static_cast<size_t>(i)].key.size(); ++k)
                file[offset + slot + 8 + k] = static_cast<uint8_t>(items[static_cast<size_t>(i)].key[k]);
        }
    }
}

// An index file of `entries` kept exactly in the order given (other writers
// keep equal keys in the order they were inserted), four items a page at
// most: leaves of two or three entries under one root page.
inline Bytes TreeInOrder(int keyLength, const std::string& expr, const std::vector<RawItem>& entries) {
    constexpr int kMax = 4;
    std::vector<std::vector<RawItem>> leaves(1);
    std::vector<RawItem> root;
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t left = entries.size() - i;
        if (leaves.back().size() >= 2 && left >= 2) {
            root.push_back(entries[i]);
            leaves.emplace_back();
        } else {
            leaves.back().push_back(entries[i]);
        }
    }
    Bytes f(1024, 0);  // the header page
    uint32_t rootAt = static_cast<uint32_t>(1024 * (leaves.size() + 1));
    PutHeader(f, leaves.size() == 1 ? 1024 : rootAt, keyLength, kMax, kMax / 2, expr);
    for (size_t l = 0; l < leaves.size(); ++l) {
        leaves[l].push_back({0, 0, ""});
        PutPage(f, static_cast<uint32_t>(1024 * (l + 1)), keyLength, kMax, leaves[l]);
    }
    if (leaves.size() > 1) {
        for (size_t i = 0; i < root.size(); ++i) root[i].child = static_cast<uint32_t>(1024 * (i + 1));
        root.push_back({static_cast<uint32_t>(1024 * leaves.size()), 0, ""});
        PutPage(f, rootAt, keyLength, kMax, root);
    }
    return f;
}

}  // namespace rdd::ntx::test
