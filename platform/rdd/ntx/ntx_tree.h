#pragma once
// The B-tree of an index file, worked on for one operation while the caller
// holds the index lock. Pages are read from the file as they are needed and
// every page offset, count, item offset and key order is checked before
// use, so that a malformed file ends the operation with a fault instead of a
// bad read or a wrong entry.
#include "rdd/ntx/ntx_file.h"
#include "rdd/ntx/ntx_format.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rdd::ntx {

// Which items a search passes over: Before() is true for a leading run of
// the entries in index order and false for the rest.
struct Probe {
    enum class Mode {
        None,       // nothing is before: the first entry
        All,        // everything is before: the last entry
        Prefix,     // entries whose key, over key.size() bytes, is less
        Below,      // entries less than (key, recno)
        AtOrBelow,  // entries less than or equal to (key, recno)
    };
    Mode mode = Mode::None;
    std::string_view key;
    uint32_t recno = 0;

    bool Before(const char* itemKey, uint32_t itemRecno) const;
};

// Orders entries: by key bytes (unsigned), then by record number. This
// engine inserts in that order; files of other writers may hold equal keys
// in any order of record numbers, so only the key order is relied on.
bool EntryLess(const Entry& a, const Entry& b);

// Pages kept between operations for as long as the owner knows the file
// unchanged (see NtxIndex). Only pages that passed the checks are kept.
class PageCache {
public:
    using Shared = std::shared_ptr<const fmt::Page>;
    const Shared* Get(uint32_t offset) const {
        auto it = pages_.find(offset);
        return it == pages_.end() ? nullptr : &it->second;
    }
    void Put(uint32_t offset, Shared page) {
        if (pages_.size() >= kMaxPages) pages_.clear();
        pages_[offset] = std::move(page);
    }
    void Clear() { pages_.clear(); }

private:
    static constexpr size_t kMaxPages = 65536;  // 64 MB
    std::unordered_map<uint32_t, Shared> pages_;
};

// A place in the tree: the pages from the root down. In every page but the
// last, `index` is the child taken; in the last, the item stood on. Empty
// when off either end.
struct Cursor {
    struct Frame {
        uint32_t offset = 0;
        int index = 0;
        std::shared_ptr<const fmt::Page> page;  // shared with the page cache
    };
    std::vector<Frame> frames;
    bool On() const { return !frames.empty(); }
};

class Tree {
public:
    enum class Fault { None, Corrupt, Io, NotKept };

    explicit Tree(NtxFile& file, PageCache* cache = nullptr) : file_(file), cache_(cache) {}

    // Reads and checks the header; false with Corrupt when it is unusable.
    bool LoadHeader();
    // What the loaded header promises of the file: the root page and the
    // first unused page within it, and the root page sound. This costs the
    // same at any size; every other page is checked when it is read (see
    // FetchPage and Push), so damage is refused where it is met.
    bool CheckPromises();
    void SetHeader(const fmt::Header& h) { h_ = disk_ = h; }
    // Reads no page from the file: a page that is not kept ends the
    // operation with NotKept.
    void KeptOnly() { keptOnly_ = true; }
    const fmt::Header& Header() const { return h_; }
    fmt::Header& MutableHeader() { return h_; }

    // Cursor moves; false when the cursor ends up off the entries, or on a
    // fault (see fault()). The first entry not before the probe / the last
    // entry before it; the next and previous entry in index order.
    bool FirstNotBefore(const Probe& probe, Cursor& c);
    bool LastBefore(const Probe& probe, Cursor& c);
    bool Next(Cursor& c);
    bool Prev(Cursor& c);
    // The entry itself, among all entries of its key whatever their order.
    bool Find(const Entry& entry, Cursor& c);
    Entry At(const Cursor& c) const;
    // Places without counting entries (ntx_position.cpp): the entry about
    // `fraction` (0 to 1) of the way through, taking in each page the child
    // that far along; and how far along the entry `c` stands on lies, from
    // the places its pages take.
    bool AtFraction(double fraction, Cursor& c);
    double FractionOf(const Cursor& c) const;

    // Changes; the header (version, unused list) is written before the pages
    // of a change, and again after them when the root or the unused list
    // changes once more. A process stopped at any write leaves every entry
    // that is to stay findable, and no page in use listed as unused (see
    // Store).
    // Insert leaves the tree as it was when the entry is there already, or,
    // in a unique index, when its key is.
    bool Insert(const Entry& entry);
    bool Remove(const Entry& entry);
    // For several changes in one operation: the header is written once, by
    // Finish, unless a change needs it at once (a new root).
    void HoldHeader() { hold_ = true; }
    bool Finish();

    // Walks every page once. `strict` also demands what this engine keeps
    // up: pages other than the root at least half full, entries strictly in
    // order and, in a unique index, one entry per key. Without it, only what
    // reading needs: sound pages, keys in order, no page reached twice, all
    // leaves at one depth. `all` receives the entries in order.
    bool Walk(bool strict, std::vector<Entry>* all);

    // The lowest and the highest page offset that the tree or its unused
    // list uses: a rebuild may lay a new tree out below the one or after
    // the other without touching a page any reader of the loaded header may
    // reach. Reads the pages above the leaves (a leaf is known by its
    // parent's link) and the unused list; nullopt when one of them cannot
    // be read or the tree is not sound enough to tell.
    struct Span {
        uint64_t lowest = 0, highest = 0;
    };
    std::optional<Span> PagesInUse();

    Fault fault() const { return fault_; }
    const std::string& Why() const { return why_; }

private:
    // A page of a path that a change works on, taken apart only when the
    // change reaches it (NodeOf); until then `node` holds just the offset.
    struct Step {
        fmt::Node node;
        std::shared_ptr<const fmt::Page> page;  // set while not taken apart
        int index = 0;  // the child taken, or the item found
        bool dirty = false;
        bool freed = false;
    };
    fmt::Node& NodeOf(Step& s);
    void PathOf(const Cursor& c, std::vector<Step>& path) const;

    bool Fail(Fault f, std::string why);
    // Down from the root along the probe to a leaf; the leaf's index is the
    // first item not before it.
    bool Descend(const Probe& probe, Cursor& c);
    // A frame for the page at `offset` below the others; nullptr on a fault.
    Cursor::Frame* Push(Cursor& c, uint32_t offset);
    bool Within(const Cursor& c, const fmt::Page& page);
    // Down from the top frame's child `index` to a leaf, along the first
    // children (or the last ones).
    bool DownFrom(Cursor& c, bool leftmost);
    // From "before item index" of the top frame to the next item on the
    // right / the nearest item on the left, climbing as needed.
    bool Settle(Cursor& c);
    bool SettleLeft(Cursor& c);
    // Whether the entry right or left of the place `c` stands at has `key`.
    bool NextToKey(const Cursor& c, std::string_view key);
    bool ReadPage(uint32_t offset, fmt::Page& page);
    std::shared_ptr<const fmt::Page> FetchPage(uint32_t offset);  // nullptr on a fault
    bool LoadNode(uint32_t offset, fmt::Node& node);
    bool WriteNode(const fmt::Node& node);
    bool FreePage(uint32_t offset);
    std::optional<uint32_t> Allocate();
    bool WriteHeader();  // raising the version counter, once per operation
    int MinFill() const;
    // Rebalances path[level] after it lost an item, in memory: marks the
    // pages of the path it changed, adds the neighbours it changed to
    // `changed` and the pages no longer used to `freed`.
    bool Rebalance(std::vector<Step>& path, size_t level, std::vector<fmt::Node>& changed,
                   std::vector<uint32_t>& freed, bool* done);
    // Writes a change made in memory: the dirty pages of `path`, the new
    // pages `made`, the changed neighbours `changed`; then frees `freed`.
    bool Store(std::vector<Step>& path, const std::vector<fmt::Node>& made, std::vector<fmt::Node> changed,
               std::vector<uint32_t> freed);
    bool WalkPage(uint32_t offset, int depth, bool strict, std::vector<bool>& seen, int* leafDepth,
                  std::vector<Entry>* all, Entry* last, bool* haveLast);

    NtxFile& file_;
    PageCache* cache_;
    fmt::Header h_;
    fmt::Header disk_;  // the header as the file holds it
    uint64_t appendAt_ = 0;
    Fault fault_ = Fault::None;
    std::string why_;
    bool raised_ = false;     // the version counter raised for this operation
    bool hold_ = false;
    bool keptOnly_ = false;
    bool headerDue_ = false;  // held: the header still to write
};

}  // namespace rdd::ntx
