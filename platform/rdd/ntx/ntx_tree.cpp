#include "rdd/ntx/ntx_tree.h"

#include <algorithm>
#include <cstring>

namespace rdd::ntx {
namespace {

int CompareKeys(const char* a, const char* b, size_t n) { return n ? std::memcmp(a, b, n) : 0; }

// First item of the page that the probe does not pass over.
int FirstNotBeforeIn(const fmt::PageView& v, const Probe& probe) {
    int lo = 0, hi = v.Count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (probe.Before(v.Key(mid), v.Recno(mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int FirstNotLess(const fmt::Node& n, const Entry& e) {
    return static_cast<int>(std::lower_bound(n.items.begin(), n.items.end(), e, EntryLess) - n.items.begin());
}

bool SameEntry(const Entry& a, const Entry& b) { return a.recno == b.recno && a.key == b.key; }

}  // namespace

bool Probe::Before(const char* itemKey, uint32_t itemRecno) const {
    switch (mode) {
    case Mode::None: return false;
    case Mode::All: return true;
    case Mode::Prefix: return CompareKeys(itemKey, key.data(), key.size()) < 0;
    case Mode::Below:
    case Mode::AtOrBelow: {
        int c = CompareKeys(itemKey, key.data(), key.size());
        if (c != 0) return c < 0;
        if (itemRecno != recno) return itemRecno < recno;
        return mode == Mode::AtOrBelow;
    }
    }
    return false;
}

bool EntryLess(const Entry& a, const Entry& b) {
    int c = a.key.compare(b.key);  // char_traits<char>::compare is an unsigned byte comparison
    return c != 0 ? c < 0 : a.recno < b.recno;
}

bool Tree::Fail(Fault f, std::string why) {
    if (fault_ == Fault::None) {
        fault_ = f;
        why_ = std::move(why);
    }
    return false;
}

bool Tree::LoadHeader() {
    fmt::Page page;
    if (!file_.Read(0, page)) return Fail(Fault::Corrupt, "the header page is missing");
    std::string why;
    auto h = fmt::DecodeHeader(page, &why);
    if (!h) return Fail(Fault::Corrupt, "bad header: " + why);
    h_ = *h;
    if (h_.root < fmt::kPageSize || h_.root % fmt::kPageSize) return Fail(Fault::Corrupt, "bad root page offset");
    return true;
}

bool Tree::ReadPage(uint32_t offset, fmt::Page& page) {
    if (offset < fmt::kPageSize || offset % fmt::kPageSize || !file_.Read(offset, page))
        return Fail(Fault::Corrupt, "page offset " + std::to_string(offset) + " out of range");
    if (!fmt::PageView(page, h_).Check())
        return Fail(Fault::Corrupt, "page " + std::to_string(offset) + " has a bad item count, offset or child");
    return true;
}

bool Tree::LoadNode(uint32_t offset, fmt::Node& node) {
    fmt::Page page;
    if (!ReadPage(offset, page)) return false;
    node = fmt::DecodeNode(page, h_, offset);
    return true;
}

bool Tree::WriteNode(const fmt::Node& node) {
    fmt::Page page;
    fmt::EncodeNode(node, h_, page);
    return file_.Write(node.offset, page) || Fail(Fault::Io, "write failed");
}

bool Tree::FreePage(uint32_t offset) {
    fmt::Page page;
    fmt::EncodeFreePage(h_.freeList, h_, page);
    if (!file_.Write(offset, page)) return Fail(Fault::Io, "write failed");
    h_.freeList = offset;
    return true;
}

std::optional<uint32_t> Tree::Allocate() {
    if (h_.freeList) {
        uint32_t offset = h_.freeList;
        fmt::Page page;
        h_.freeList = 0;  // dropped unless the page is a sound unused page
        if (offset % fmt::kPageSize == 0 && offset >= fmt::kPageSize && file_.Read(offset, page)) {
            fmt::PageView v(page, h_);
            if (v.Count() == 0 && v.Check()) {
                uint32_t next = v.Child(0);
                h_.freeList = next % fmt::kPageSize == 0 && next != offset ? next : 0;
                return offset;
            }
        }
    }
    if (appendAt_ == 0) {
        uint64_t size = file_.Size();
        appendAt_ = std::max<uint64_t>(fmt::kPageSize, (size + fmt::kPageSize - 1) / fmt::kPageSize * fmt::kPageSize);
    }
    if (appendAt_ + fmt::kPageSize > UINT32_MAX) {
        Fail(Fault::Io, "the index file is full");
        return std::nullopt;
    }
    uint32_t offset = static_cast<uint32_t>(appendAt_);
    appendAt_ += fmt::kPageSize;
    return offset;
}

bool Tree::WriteHeader() {
    fmt::Page page;
    h_.version = static_cast<uint16_t>(h_.version + 1);
    fmt::EncodeHeader(h_, page);
    return file_.Write(0, page) || Fail(Fault::Io, "write failed");
}

int Tree::MinFill() const { return std::min(h_.halfPage, h_.maxItems / 2); }

std::optional<Entry> Tree::FirstNotBefore(const Probe& probe) { return Descend(probe, false); }
std::optional<Entry> Tree::LastBefore(const Probe& probe) { return Descend(probe, true); }

// One path from the root down. The answer is in the page where the path
// ends or, when that page has none, the nearest item passed on the way
// down: the item right of the path for the first entry not before the
// probe, the one left of it for the last entry before.
std::optional<Entry> Tree::Descend(const Probe& probe, bool lastBefore) {
    std::optional<Entry> candidate;
    uint32_t offset = h_.root;
    fmt::Page page;
    for (int depth = 0; depth < fmt::kMaxDepth; ++depth) {
        if (!ReadPage(offset, page)) return std::nullopt;
        fmt::PageView v(page, h_);
        int i = FirstNotBeforeIn(v, probe);
        int pick = lastBefore ? i - 1 : i;
        if (pick >= 0 && pick < v.Count()) candidate = Entry{std::string(v.KeyView(pick)), v.Recno(pick)};
        offset = v.Child(i);
        if (offset == 0) return candidate;
    }
    Fail(Fault::Corrupt, "the pages form a cycle");
    return std::nullopt;
}

bool Tree::Insert(const Entry& entry) {
    if (h_.unique) {
        Probe p{Probe::Mode::Prefix, entry.key, 0};
        auto found = FirstNotBefore(p);
        if (fault_ != Fault::None) return false;
        if (found && found->key == entry.key) return true;
    }
    std::vector<Step> path;
    uint32_t offset = h_.root;
    for (;;) {
        if (path.size() >= fmt::kMaxDepth) return Fail(Fault::Corrupt, "the pages form a cycle");
        Step s;
        if (!LoadNode(offset, s.node)) return false;
        s.index = FirstNotLess(s.node, entry);
        if (s.index < static_cast<int>(s.node.items.size()) && SameEntry(s.node.items[s.index], entry)) return true;
        offset = s.node.child[s.index];
        path.push_back(std::move(s));
        if (offset == 0) break;
    }
    // Into the leaf; then split upwards while a page overflows.
    Entry up = entry;
    uint32_t upRight = 0;  // the page right of `up`
    for (size_t level = path.size(); level-- > 0;) {
        fmt::Node& n = path[level].node;
        int at = path[level].index;
        n.items.insert(n.items.begin() + at, up);
        n.child.insert(n.child.begin() + at + 1, upRight);
        if (static_cast<int>(n.items.size()) <= h_.maxItems) {
            if (!WriteNode(n)) return false;
            return WriteHeader();
        }
        int mid = static_cast<int>(n.items.size()) / 2;
        auto rightOffset = Allocate();
        if (!rightOffset) return false;
        fmt::Node right;
        right.offset = *rightOffset;
        right.items.assign(n.items.begin() + mid + 1, n.items.end());
        right.child.assign(n.child.begin() + mid + 1, n.child.end());
        up = n.items[mid];
        upRight = right.offset;
        n.items.resize(mid);
        n.child.resize(mid + 1);
        if (!WriteNode(right) || !WriteNode(n)) return false;
    }
    // The root split: a new root over its two halves.
    auto rootOffset = Allocate();
    if (!rootOffset) return false;
    fmt::Node root;
    root.offset = *rootOffset;
    root.items = {up};
    root.child = {path[0].node.offset, upRight};
    if (!WriteNode(root)) return false;
    h_.root = root.offset;
    return WriteHeader();
}

bool Tree::Remove(const Entry& entry) {
    std::vector<Step> path;
    uint32_t offset = h_.root;
    bool found = false;
    for (;;) {
        if (path.size() >= fmt::kMaxDepth) return Fail(Fault::Corrupt, "the pages form a cycle");
        Step s;
        if (!LoadNode(offset, s.node)) return false;
        s.index = FirstNotLess(s.node, entry);
        found = s.index < static_cast<int>(s.node.items.size()) && SameEntry(s.node.items[s.index], entry);
        offset = found ? 0 : s.node.child[s.index];
        path.push_back(std::move(s));
        if (found || offset == 0) break;
    }
    if (!found) return true;

    Step& hit = path.back();
    if (hit.node.IsLeaf()) {
        hit.node.items.erase(hit.node.items.begin() + hit.index);
        hit.node.child.erase(hit.node.child.begin() + hit.index);
    } else {
        // Take the entry's predecessor, the last of its left subtree, in its place.
        size_t at = path.size() - 1;
        offset = hit.node.child[hit.index];
        while (offset != 0) {
            if (path.size() >= fmt::kMaxDepth) return Fail(Fault::Corrupt, "the pages form a cycle");
            Step s;
            if (!LoadNode(offset, s.node)) return false;
            s.index = static_cast<int>(s.node.items.size());
            offset = s.node.child[s.index];
            path.push_back(std::move(s));
        }
        fmt::Node& leaf = path.back().node;
        if (leaf.items.empty()) return Fail(Fault::Corrupt, "an empty leaf page in the tree");
        path[at].node.items[path[at].index] = leaf.items.back();
        path[at].dirty = true;
        leaf.items.pop_back();
        leaf.child.pop_back();
    }
    path.back().dirty = true;

    bool done = false;
    for (size_t level = path.size() - 1; level > 0 && !done; --level)
        if (!Rebalance(path, level, &done)) return false;
    fmt::Node& root = path[0].node;
    if (!done && root.items.empty() && root.child[0] != 0) {
        h_.root = root.child[0];
        path[0].freed = true;
        if (!FreePage(root.offset)) return false;
    }
    for (const Step& s : path)
        if (s.dirty && !s.freed && !WriteNode(s.node)) return false;
    return WriteHeader();
}

bool Tree::Rebalance(std::vector<Step>& path, size_t level, bool* done) {
    fmt::Node& n = path[level].node;
    if (static_cast<int>(n.items.size()) >= MinFill()) {
        *done = true;
        return true;
    }
    Step& up = path[level - 1];
    fmt::Node& parent = up.node;
    int j = up.index;  // n is parent.child[j]
    int parentCount = static_cast<int>(parent.items.size());
    fmt::Node left, right;
    bool hasLeft = j > 0, hasRight = j < parentCount;
    if (hasLeft && !LoadNode(parent.child[j - 1], left)) return false;
    if (hasRight && !LoadNode(parent.child[j + 1], right)) return false;
    up.dirty = true;
    path[level].dirty = true;
    if (hasLeft && static_cast<int>(left.items.size()) > MinFill()) {
        // Borrow through the parent from the left neighbour.
        n.items.insert(n.items.begin(), parent.items[j - 1]);
        n.child.insert(n.child.begin(), left.child.back());
        parent.items[j - 1] = left.items.back();
        left.items.pop_back();
        left.child.pop_back();
        *done = true;
        return WriteNode(left);
    }
    if (hasRight && static_cast<int>(right.items.size()) > MinFill()) {
        n.items.push_back(parent.items[j]);
        n.child.push_back(right.child.front());
        parent.items[j] = right.items.front();
        right.items.erase(right.items.begin());
        right.child.erase(right.child.begin());
        *done = true;
        return WriteNode(right);
    }
    if (hasLeft) {
        // Merge n into its left neighbour; the parent loses the item between.
        left.items.push_back(parent.items[j - 1]);
        left.items.insert(left.items.end(), n.items.begin(), n.items.end());
        left.child.insert(left.child.end(), n.child.begin(), n.child.end());
        parent.items.erase(parent.items.begin() + (j - 1));
        parent.child.erase(parent.child.begin() + j);
        up.index = j - 1;
        path[level].freed = true;
        return WriteNode(left) && FreePage(n.offset);
    }
    if (hasRight) {
        n.items.push_back(parent.items[j]);
        n.items.insert(n.items.end(), right.items.begin(), right.items.end());
        n.child.insert(n.child.end(), right.child.begin(), right.child.end());
        parent.items.erase(parent.items.begin() + j);
        parent.child.erase(parent.child.begin() + (j + 1));
        return FreePage(right.offset);
    }
    return true;  // a parent without items (left so by another writer): nothing to balance with
}

bool Tree::Walk(bool strict, std::vector<Entry>* all) {
    uint64_t size = file_.Size();
    std::vector<bool> seen(size / fmt::kPageSize + 1, false);
    int leafDepth = -1;
    Entry last;
    bool haveLast = false;
    if (!WalkPage(h_.root, 0, strict, seen, &leafDepth, all, &last, &haveLast)) return false;
    if (!strict) return true;
    fmt::Page page;
    for (uint32_t offset = h_.freeList; offset != 0;) {
        if (!fmt::ValidPageOffset(offset, size) || seen[offset / fmt::kPageSize] || !file_.Read(offset, page))
            return Fail(Fault::Corrupt, "bad unused-page list at " + std::to_string(offset));
        seen[offset / fmt::kPageSize] = true;
        fmt::PageView v(page, h_);
        if (v.Count() != 0 || !v.Check()) return Fail(Fault::Corrupt, "unused page " + std::to_string(offset) + " is not empty");
        offset = v.Child(0);
    }
    return true;
}

bool Tree::WalkPage(uint32_t offset, int depth, bool strict, std::vector<bool>& seen, int* leafDepth,
                    std::vector<Entry>* all, Entry* last, bool* haveLast) {
    if (depth >= fmt::kMaxDepth) return Fail(Fault::Corrupt, "the tree is too deep");
    if (!fmt::ValidPageOffset(offset, static_cast<uint64_t>(seen.size() - 1) * fmt::kPageSize))
        return Fail(Fault::Corrupt, "page offset " + std::to_string(offset) + " out of range");
    if (seen[offset / fmt::kPageSize]) return Fail(Fault::Corrupt, "page " + std::to_string(offset) + " is reached twice");
    seen[offset / fmt::kPageSize] = true;
    fmt::Page page;
    if (!ReadPage(offset, page)) return false;
    fmt::PageView v(page, h_);
    int count = v.Count();
    bool leaf = v.Child(0) == 0;
    if (strict && depth > 0 && count < MinFill())
        return Fail(Fault::Corrupt, "page " + std::to_string(offset) + " is less than half full");
    if (strict && depth == 0 && count == 0 && !leaf) return Fail(Fault::Corrupt, "the root page is empty");
    if (leaf) {
        if (*leafDepth < 0) *leafDepth = depth;
        if (*leafDepth != depth) return Fail(Fault::Corrupt, "leaves at different depths");
    }
    for (int i = 0; i <= count; ++i) {
        if (!leaf && !WalkPage(v.Child(i), depth + 1, strict, seen, leafDepth, all, last, haveLast)) return false;
        if (i == count) break;
        std::string_view key = v.KeyView(i);
        if (*haveLast) {
            int c = std::string_view(last->key).compare(key);
            bool ordered = !strict ? c <= 0 : h_.unique ? c < 0 : c < 0 || (c == 0 && last->recno < v.Recno(i));
            if (!ordered) return Fail(Fault::Corrupt, "entries out of order in page " + std::to_string(offset));
        }
        last->key.assign(key);
        last->recno = v.Recno(i);
        *haveLast = true;
        if (all) all->push_back(*last);
    }
    return true;
}

}  // namespace rdd::ntx
