#pragma once
// The on-disk layout of an NTX index file. All numbers are little-endian.
//
// Page 0, the header (1024 bytes):
//   0  u16  signature, 6
//   2  u16  version: raised by one on every change, so that programs that
//           keep pages in memory notice changes made by others
//   4  u32  file offset of the root page
//   8  u32  file offset of the first page of the unused-page list, 0 = none
//  12  u16  item size: key size + 8
//  14  u16  key size in bytes (1..256)
//  16  u16  decimals of a numeric key
//  18  u16  maximum items per page
//  20  u16  half page: maximum / 2, the fewest items a page other than the
//           root keeps
//  22  256  key expression, NUL-terminated
// 278  u8   unique flag (1 = one entry per key)
// 279..1023 zero
//
// Every other page (1024 bytes, at a multiple of 1024):
//   0  u16  item count n
//   2  u16  offsets[max + 1]: where in the page item i lies
//   then the item slots, each: u32 child page offset, u32 record number,
//   key bytes. Item i's child holds the entries that sort before item i;
//   the child of item n (whose record number and key are unused) holds those
//   after the last item. Leaf pages have child 0 everywhere. Every key is in
//   exactly one page: the tree is a B-tree whose inner items are entries too.
//
// A page on the unused list has count 0; the child of its item 0 links to
// the next unused page (0 at the end of the list).
#include "rdd/ntx/ntx_index.h"
#include "rdd/ntx/ntx_keylist.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rdd::ntx::fmt {

constexpr int kPageSize = 1024;
constexpr uint16_t kSignature = 6;
constexpr uint16_t kSignatureOld = 3;  // earlier writers; same layout
constexpr int kMaxKeyLength = 256;
constexpr int kExpressionSize = 256;   // with its terminating NUL
constexpr int kMaxDepth = 64;          // deeper means a cycle of pages

using Page = std::array<uint8_t, kPageSize>;

struct Header {
    uint16_t signature = kSignature;
    uint16_t version = 1;
    uint32_t root = 0;
    uint32_t freeList = 0;
    int itemSize = 0;
    int keyLength = 0;
    int keyDecimals = 0;
    int maxItems = 0;
    int halfPage = 0;
    std::string expression;
    bool unique = false;
};

// Items per page for a key length: as many as the page holds with its offset
// table, made even so that a split of a full page plus one item gives two
// halves and a middle item.
int MaxItemsFor(int keyLength);
Header NewHeader(std::string_view expression, int keyLength, int keyDecimals, bool unique);

void EncodeHeader(const Header& h, Page& page);
// nullopt with `why` when the header is not that of an NTX file we can use.
std::optional<Header> DecodeHeader(const Page& page, std::string* why);

// True when `offset` can name a tree page of a file of `fileSize` bytes.
bool ValidPageOffset(uint64_t offset, uint64_t fileSize);

// Read access to one page without copying; Check() first.
class PageView {
public:
    PageView(const Page& page, const Header& h) : p_(page.data()), h_(h) {}
    // The count fits the maximum, every used offset lies inside the page,
    // the children are all zero (a leaf) or all set, and the keys are in
    // order (equal keys side by side allowed).
    bool Check() const;
    int Count() const { return Get16(0); }
    uint32_t Child(int i) const { return Get32(Item(i)); }
    uint32_t Recno(int i) const { return Get32(Item(i) + 4); }
    const char* Key(int i) const { return reinterpret_cast<const char*>(p_ + Item(i) + 8); }
    std::string_view KeyView(int i) const { return {Key(i), static_cast<size_t>(h_.keyLength)}; }

private:
    int Item(int i) const { return Get16(2 + 2 * i); }
    uint16_t Get16(int at) const { return static_cast<uint16_t>(p_[at] | p_[at + 1] << 8); }
    uint32_t Get32(int at) const {
        return p_[at] | p_[at + 1] << 8 | p_[at + 2] << 16 | static_cast<uint32_t>(p_[at + 3]) << 24;
    }
    const uint8_t* p_;
    const Header& h_;
};

// A page taken apart for changing: items.size() + 1 children.
struct Node {
    uint32_t offset = 0;
    std::vector<Entry> items;
    std::vector<uint32_t> child;
    bool IsLeaf() const { return child.empty() || child[0] == 0; }
};

// Decodes a page that PageView::Check accepted.
Node DecodeNode(const Page& page, const Header& h, uint32_t offset);
// Writes the node with the offset table in slot order. A node may hold up to
// maxItems + 1 items only while it is being split, never on disk.
void EncodeNode(const Node& n, const Header& h, Page& page);
// The same for a leaf of the `count` keys at the places `order` names,
// straight into `page` (kPageSize bytes).
void EncodeLeaf(const KeyList& keys, const uint32_t* order, size_t count, const Header& h, uint8_t* page);
// The same onto a page that holds the bytes of an empty leaf already (as
// EncodeLeaf writes it for no keys): only the count and the items.
void FillLeaf(const KeyList& keys, const uint32_t* order, size_t count, const Header& h, uint8_t* page);
// An unused page linking to `next`.
void EncodeFreePage(uint32_t next, const Header& h, Page& page);
// Adds `shift` to every child link of a page (a leaf has none), as when the
// page's whole tree is moved `shift` bytes further into the file.
void ShiftChildren(const Header& h, uint32_t shift, uint8_t* page);

}  // namespace rdd::ntx::fmt
