#pragma once
// The B-tree of an index file, worked on for one operation while the caller
// holds the index lock. Pages are read from the file as they are needed and
// every page offset, count and item offset is checked before use, so that a
// malformed file ends the operation with Failed() instead of a bad read.
#include "rdd/ntx/ntx_file.h"
#include "rdd/ntx/ntx_format.h"

#include <optional>
#include <string>
#include <string_view>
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

// Orders entries: by key bytes (unsigned), then by record number.
bool EntryLess(const Entry& a, const Entry& b);

class Tree {
public:
    enum class Fault { None, Corrupt, Io };

    explicit Tree(NtxFile& file) : file_(file) {}

    // Reads and checks the header; false with Corrupt when it is unusable.
    bool LoadHeader();
    const fmt::Header& Header() const { return h_; }
    fmt::Header& MutableHeader() { return h_; }

    // The first entry not before the probe / the last entry before it.
    // nullopt when there is none or on a fault (see fault()).
    std::optional<Entry> FirstNotBefore(const Probe& probe);
    std::optional<Entry> LastBefore(const Probe& probe);

    // Changes; the header (root, unused list, version) is written at the end.
    // Insert leaves the tree as it was when the entry is there already, or,
    // in a unique index, when its key is.
    bool Insert(const Entry& entry);
    bool Remove(const Entry& entry);

    // Walks every page once. `strict` also demands what this engine keeps
    // up: pages other than the root at least half full, entries strictly in
    // order and, in a unique index, one entry per key. Without it, only what
    // reading needs: sound pages, keys in order, no page reached twice, all
    // leaves at one depth. `all` receives the entries in order.
    bool Walk(bool strict, std::vector<Entry>* all);

    Fault fault() const { return fault_; }
    const std::string& Why() const { return why_; }

private:
    struct Step {
        fmt::Node node;
        int index = 0;  // the child taken, or the item found
        bool dirty = false;
        bool freed = false;
    };

    bool Fail(Fault f, std::string why);
    std::optional<Entry> Descend(const Probe& probe, bool lastBefore);
    bool ReadPage(uint32_t offset, fmt::Page& page);
    bool LoadNode(uint32_t offset, fmt::Node& node);
    bool WriteNode(const fmt::Node& node);
    bool FreePage(uint32_t offset);
    std::optional<uint32_t> Allocate();
    bool WriteHeader();
    int MinFill() const;
    // Rebalances path[level] after it lost an item; marks what it changed.
    bool Rebalance(std::vector<Step>& path, size_t level, bool* done);
    bool WalkPage(uint32_t offset, int depth, bool strict, std::vector<bool>& seen, int* leafDepth,
                  std::vector<Entry>* all, Entry* last, bool* haveLast);

    NtxFile& file_;
    fmt::Header h_;
    uint64_t appendAt_ = 0;
    Fault fault_ = Fault::None;
    std::string why_;
};

}  // namespace rdd::ntx
