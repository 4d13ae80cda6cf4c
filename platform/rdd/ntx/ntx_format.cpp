/*
 * Turns headers and tree pages into bytes and back, with numbers put together byte by byte so that
 * the machine's byte order does not matter. DecodeHeader bounds the sizes that the page code uses
 * to find its slots, and PageView::Check must accept a page before DecodeNode reads it. A page to
 * be changed goes through a Node and EncodeNode, while a bulk load writes its leaves directly with
 * FillLeaf over a blank from EncodeLeaf.
 */
#include "rdd/ntx/ntx_format.h"

#include "rdd/ntx/short_copy.h"

#include <algorithm>
#include <cstring>

namespace rdd::ntx::fmt {
namespace {

void Put16(uint8_t* p, int v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
int Get16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Get32(const uint8_t* p) {
    // The top byte is made unsigned first, as 128 or more shifted by 24 would not fit an int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Start of the item slots: after the count and max + 1 offsets.
int SlotBase(const Header& h) { return 2 + 2 * (h.maxItems + 1); }

// Offsets in slot order; every slot is named so that writers that insert by
// rotating the offset table always find a free slot.
void WriteOffsets(const Header& h, uint8_t* p) {
    for (int i = 0; i <= h.maxItems; ++i) Put16(p + 2 + 2 * i, SlotBase(h) + i * h.itemSize);
}

}  // namespace

int MaxItemsFor(int keyLength) {
    // An item costs its slot plus a two-byte offset, and one slot is set aside for the last child.
    // A key of 8 bytes gives 1022 / 18 = 56, less one is 55, made even 54; a key of 256 gives 3 -
    // 1 = 2.
    int n = (kPageSize - 2) / (keyLength + 8 + 2) - 1;
    return n % 2 ? n - 1 : n;
}

Header NewHeader(std::string_view expression, int keyLength, int keyDecimals, bool unique) {
    Header h;
    h.keyLength = keyLength;
    h.itemSize = keyLength + 8;
    h.keyDecimals = keyDecimals;
    h.maxItems = MaxItemsFor(keyLength);
    h.halfPage = h.maxItems / 2;
    h.expression = std::string(expression);
    h.unique = unique;
    return h;
}

void EncodeHeader(const Header& h, Page& page) {
    page.fill(0);
    uint8_t* p = page.data();
    Put16(p + 0, h.signature);
    Put16(p + 2, h.version);
    Put32(p + 4, h.root);
    Put32(p + 8, h.freeList);
    Put16(p + 12, h.itemSize);
    Put16(p + 14, h.keyLength);
    Put16(p + 16, h.keyDecimals);
    Put16(p + 18, h.maxItems);
    Put16(p + 20, h.halfPage);
    // At most 255 bytes are copied, so the zeroed page supplies the NUL that DecodeHeader insists
    // on.
    std::memcpy(p + 22, h.expression.data(), std::min<size_t>(h.expression.size(), kExpressionSize - 1));
    p[278] = h.unique ? 1 : 0;
}

std::optional<Header> DecodeHeader(const Page& page, std::string* why) {
    auto fail = [&](const char* text) -> std::optional<Header> {
        if (why) *why = text;
        return std::nullopt;
    };
    const uint8_t* p = page.data();
    Header h;
    h.signature = static_cast<uint16_t>(Get16(p));
    if (h.signature != kSignature && h.signature != kSignatureOld) return fail("signature");
    h.version = static_cast<uint16_t>(Get16(p + 2));
    // root and freeList come back unchecked, as the header page does not tell the file's size;
    // ValidPageOffset is the test for such offsets.
    h.root = Get32(p + 4);
    h.freeList = Get32(p + 8);
    h.itemSize = Get16(p + 12);
    h.keyLength = Get16(p + 14);
    h.keyDecimals = Get16(p + 16);
    h.maxItems = Get16(p + 18);
    h.halfPage = Get16(p + 20);
    if (h.keyLength < 1 || h.keyLength > kMaxKeyLength || h.itemSize != h.keyLength + 8)
        return fail("key size");
    if (h.keyDecimals > h.keyLength) return fail("key decimals");
    // The count plus an offset and a slot for each of maxItems + 1 items must fit: with 16-byte
    // items 55 is accepted (2 + 56 * 18 = 1010) and 56 refused (1028).
    if (h.maxItems < 2 || 2 + (h.maxItems + 1) * (h.itemSize + 2) > kPageSize) return fail("items per page");
    if (h.halfPage < 1 || h.halfPage > h.maxItems) return fail("half page");
    const char* expr = reinterpret_cast<const char*>(p + 22);
    size_t len = strnlen(expr, kExpressionSize);
    if (len == 0 || len == static_cast<size_t>(kExpressionSize)) return fail("key expression");
    h.expression.assign(expr, len);
    h.unique = p[278] != 0;
    return h;
}

bool ValidPageOffset(uint64_t offset, uint64_t fileSize) {
    // Page 0 is the header, so 1024 is the lowest. A file of 3072 bytes has pages at 1024 and
    // 2048; 3072 itself fails the last test.
    return offset >= kPageSize && offset % kPageSize == 0 && offset + kPageSize <= fileSize;
}

bool PageView::Check() const {
    int n = Count();
    // Comes first because the count bounds the reads of the offset table; likewise an offset is
    // tested below before Child or Key follows it.
    if (n > h_.maxItems) return false;
    int low = SlotBase(h_);
    bool leaf = false;
    for (int i = 0; i <= n; ++i) {
        int at = Item(i);
        if (at < low || at + h_.itemSize > kPageSize) return false;
        // A page is a leaf (no children at all) or a branch (a child everywhere).
        if (i == 0) leaf = Child(0) == 0;
        else if ((Child(i) == 0) != leaf) return false;
    }
    for (int i = 1; i < n; ++i)
        if (std::memcmp(Key(i - 1), Key(i), static_cast<size_t>(h_.keyLength)) > 0) return false;
    return true;
}

Node DecodeNode(const Page& page, const Header& h, uint32_t offset) {
    PageView v(page, h);
    Node n;
    n.offset = offset;
    int count = v.Count();
    n.items.resize(count);
    n.child.resize(count + 1);
    for (int i = 0; i < count; ++i) {
        n.items[i].key.assign(v.Key(i), h.keyLength);
        n.items[i].recno = v.Recno(i);
        n.child[i] = v.Child(i);
    }
    n.child[count] = v.Child(count);
    return n;
}

// child must hold one more element than items, and items at most maxItems: another would put the
// last link outside the slots the offset table names.
void EncodeNode(const Node& n, const Header& h, Page& page) {
    page.fill(0);
    uint8_t* p = page.data();
    Put16(p, static_cast<int>(n.items.size()));
    WriteOffsets(h, p);
    for (size_t i = 0; i <= n.items.size(); ++i) {
        uint8_t* item = p + SlotBase(h) + static_cast<int>(i) * h.itemSize;
        Put32(item, n.child[i]);
        if (i < n.items.size()) {
            Put32(item + 4, n.items[i].recno);
            std::memcpy(item + 8, n.items[i].key.data(), std::min<size_t>(n.items[i].key.size(), h.keyLength));
        }
    }
}

// order may be null when count is 0, as for the builder's blank leaf.
void EncodeLeaf(const KeyList& keys, const uint32_t* order, size_t count, const Header& h, uint8_t* page) {
    std::memset(page, 0, kPageSize);
    WriteOffsets(h, page);
    FillLeaf(keys, order, count, h, page);
}

void FillLeaf(const KeyList& keys, const uint32_t* order, size_t count, const Header& h, uint8_t* page) {
    Put16(page, static_cast<int>(count));
    uint8_t* item = page + SlotBase(h);
    const size_t width = static_cast<size_t>(std::min(keys.Width(), h.keyLength));
    // The keys lie anywhere in the list: each is asked for a few items
    // before it is needed.
    constexpr size_t kAhead = 8;
    // Asks for the first eight keys; the main loop then asks for item i + 8, so of ten keys the
    // last two are requested at i = 0 and 1.
    for (size_t i = 0; i < std::min(count, kAhead); ++i) __builtin_prefetch(keys.Key(order[i]));
    for (size_t i = 0; i < count; ++i, item += h.itemSize) {
        if (i + kAhead < count) __builtin_prefetch(keys.Key(order[i + kAhead]));
        // The child link in bytes 0 to 3 is left as found, which is why the page must start out as
        // an empty leaf.
        Put32(item + 4, keys.Recno(order[i]));
        CopyShort(item + 8, keys.Key(order[i]), width);
    }
}

void EncodeFreePage(uint32_t next, const Header& h, Page& page) {
    page.fill(0);
    WriteOffsets(h, page.data());
    Put32(page.data() + SlotBase(h), next);
}

void ShiftChildren(const Header& h, uint32_t shift, uint8_t* page) {
    const int count = Get16(page);
    // A leaf has no children: its first item's link is 0.
    if (Get32(page + Get16(page + 2)) == 0) return;
    // A page of count items has count + 1 links. The maxItems bound keeps a wrong count from
    // running past the offset table.
    for (int i = 0; i <= count && i <= h.maxItems; ++i) {
        uint8_t* link = page + Get16(page + 2 + 2 * i);
        Put32(link, Get32(link) + shift);
    }
}

}  // namespace rdd::ntx::fmt
