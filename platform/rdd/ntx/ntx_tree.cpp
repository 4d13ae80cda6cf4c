#include "rdd/ntx/ntx_tree.h"

#include <algorithm>
#include <cstring>

namespace rdd::ntx {
namespace {

int CompareKeys(const char* a, const char* b, size_t n) { return n ? std::memcmp(a, b, n) : 0; }

// First item of the page that the probe does not pass over.
int FirstNotBeforeIn(const fmt::PageView& v, const Probe& probe) {
    int lo = 0, hi = v.Count();
    if (probe.mode == Probe::Mode::Prefix) {
        // Seeks: the key bytes alone decide.
        const char* key = probe.key.data();
        const size_t n = probe.key.size();
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (CompareKeys(v.Key(mid), key, n) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (probe.Before(v.Key(mid), v.Recno(mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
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

bool Tree::CheckPromises() {
    const uint64_t size = file_.Size();
    if (!fmt::ValidPageOffset(h_.root, size)) return Fail(Fault::Corrupt, "the root page lies outside the file");
    if (h_.freeList != 0 && !fmt::ValidPageOffset(h_.freeList, size))
        return Fail(Fault::Corrupt, "the unused-page list starts outside the file");
    return FetchPage(h_.root) != nullptr;
}

bool Tree::LoadHeader() {
    fmt::Page page;
    if (!file_.Read(0, page)) return Fail(Fault::Corrupt, "the header page is missing");
    std::string why;
    auto h = fmt::DecodeHeader(page, &why);
    if (!h) return Fail(Fault::Corrupt, "bad header: " + why);
    h_ = disk_ = *h;
    if (h_.root < fmt::kPageSize || h_.root % fmt::kPageSize) return Fail(Fault::Corrupt, "bad root page offset");
    return true;
}

std::shared_ptr<const fmt::Page> Tree::FetchPage(uint32_t offset) {
    if (cache_) {
        if (const PageCache::Shared* kept = cache_->Get(offset)) return *kept;
    }
    if (keptOnly_) {
        Fail(Fault::NotKept, "page " + std::to_string(offset) + " is not kept");
        return nullptr;
    }
    auto page = std::make_shared<fmt::Page>();
    if (offset < fmt::kPageSize || offset % fmt::kPageSize || !file_.Read(offset, *page)) {
        Fail(Fault::Corrupt, "page offset " + std::to_string(offset) + " out of range");
        return nullptr;
    }
    if (!fmt::PageView(*page, h_).Check()) {
        Fail(Fault::Corrupt, "page " + std::to_string(offset) + " has a bad item count, offset or child");
        return nullptr;
    }
    if (cache_) cache_->Put(offset, page);
    return page;
}

bool Tree::ReadPage(uint32_t offset, fmt::Page& page) {
    auto p = FetchPage(offset);
    if (!p) return false;
    page = *p;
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
    if (!file_.Write(node.offset, page)) {
        if (cache_) cache_->Clear();
        return Fail(Fault::Io, "write failed");
    }
    if (cache_) cache_->Put(node.offset, std::make_shared<const fmt::Page>(page));
    return true;
}

bool Tree::FreePage(uint32_t offset) {
    fmt::Page page;
    fmt::EncodeFreePage(h_.freeList, h_, page);
    if (!file_.Write(offset, page)) {
        if (cache_) cache_->Clear();
        return Fail(Fault::Io, "write failed");
    }
    if (cache_) cache_->Put(offset, std::make_shared<const fmt::Page>(page));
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

bool Tree::Finish() { return !headerDue_ || WriteHeader(); }

bool Tree::WriteHeader() {
    fmt::Page page;
    if (!raised_) h_.version = static_cast<uint16_t>(h_.version + 1);
    raised_ = true;
    headerDue_ = false;
    fmt::EncodeHeader(h_, page);
    if (!file_.Write(0, page)) return Fail(Fault::Io, "write failed");
    disk_ = h_;
    return true;
}

int Tree::MinFill() const { return std::min(h_.halfPage, h_.maxItems / 2); }

Cursor::Frame* Tree::Push(Cursor& c, uint32_t offset) {
    if (c.frames.size() >= fmt::kMaxDepth) {
        c.frames.clear();
        Fail(Fault::Corrupt, "the pages form a cycle");
        return nullptr;
    }
    auto page = FetchPage(offset);
    if (!page || !Within(c, *page)) {
        c.frames.clear();
        return nullptr;
    }
    Cursor::Frame& f = c.frames.emplace_back();
    f.offset = offset;
    f.page = std::move(page);
    return &f;
}

// A page's keys lie between the items that its path passed on either side:
// in the pages above, the nearest item left of the child taken and the
// nearest right of it. A page that strays outside (a child pointer gone
// astray, a cycle, a damaged key) is refused before any of its entries is
// answered.
bool Tree::Within(const Cursor& c, const fmt::Page& page) {
    const fmt::PageView v(page, h_);
    const int n = v.Count();
    const char* low = nullptr;
    const char* high = nullptr;
    for (auto f = c.frames.rbegin(); n > 0 && f != c.frames.rend() && !(low && high); ++f) {
        const fmt::PageView up(*f->page, h_);
        if (!low && f->index > 0) low = up.Key(f->index - 1);
        if (!high && f->index < up.Count()) high = up.Key(f->index);
    }
    const size_t width = static_cast<size_t>(h_.keyLength);
    if ((low && CompareKeys(low, v.Key(0), width) > 0) || (high && CompareKeys(v.Key(n - 1), high, width) > 0))
        return Fail(Fault::Corrupt, "a page's keys lie outside those of the pages above");
    return true;
}

bool Tree::Descend(const Probe& probe, Cursor& c) {
    c.frames.clear();
    for (uint32_t offset = h_.root; offset != 0;) {
        Cursor::Frame* f = Push(c, offset);
        if (!f) return false;
        fmt::PageView v(*f->page, h_);
        f->index = FirstNotBeforeIn(v, probe);
        offset = v.Child(f->index);
    }
    return true;
}

bool Tree::DownFrom(Cursor& c, bool leftmost) {
    for (;;) {
        const Cursor::Frame& top = c.frames.back();
        uint32_t offset = fmt::PageView(*top.page, h_).Child(top.index);
        if (offset == 0) return true;
        Cursor::Frame* f = Push(c, offset);
        if (!f) return false;
        f->index = leftmost ? 0 : fmt::PageView(*f->page, h_).Count();
    }
}

// In a page above, item i lies right of child i: climbing from child i, the
// next item is item i when there is one.
bool Tree::Settle(Cursor& c) {
    while (c.On()) {
        const Cursor::Frame& f = c.frames.back();
        if (f.index < fmt::PageView(*f.page, h_).Count()) return true;
        c.frames.pop_back();
    }
    return false;
}

bool Tree::SettleLeft(Cursor& c) {
    while (c.On()) {
        Cursor::Frame& f = c.frames.back();
        if (f.index > 0) {
            --f.index;
            return true;
        }
        c.frames.pop_back();
    }
    return false;
}

bool Tree::FirstNotBefore(const Probe& probe, Cursor& c) { return Descend(probe, c) && Settle(c); }
bool Tree::LastBefore(const Probe& probe, Cursor& c) { return Descend(probe, c) && SettleLeft(c); }

bool Tree::Next(Cursor& c) {
    if (!c.On()) return false;
    ++c.frames.back().index;
    return DownFrom(c, true) && Settle(c);
}

bool Tree::Prev(Cursor& c) {
    if (!c.On()) return false;
    return DownFrom(c, false) && SettleLeft(c);
}

Entry Tree::At(const Cursor& c) const {
    const Cursor::Frame& f = c.frames.back();
    fmt::PageView v(*f.page, h_);
    return {std::string(v.KeyView(f.index)), v.Recno(f.index)};
}

bool Tree::Find(const Entry& entry, Cursor& c) {
    // Where (key, record number) order puts it: there in files of this
    // engine; else among the run of its key, read through in index order.
    if (FirstNotBefore({Probe::Mode::Below, entry.key, entry.recno}, c) && SameEntry(At(c), entry)) return true;
    if (fault_ != Fault::None) return false;
    for (bool on = FirstNotBefore({Probe::Mode::Prefix, entry.key, 0}, c); on; on = Next(c)) {
        const Cursor::Frame& f = c.frames.back();
        fmt::PageView v(*f.page, h_);
        if (v.KeyView(f.index) != entry.key) break;
        if (v.Recno(f.index) == entry.recno) return true;
    }
    c.frames.clear();
    return false;
}

bool Tree::NextToKey(const Cursor& c, std::string_view key) {
    for (bool right : {true, false}) {
        Cursor side = c;
        if ((right ? Settle(side) : SettleLeft(side)) && At(side).key == key) return true;
    }
    return false;
}

bool Tree::Insert(const Entry& entry) {
    if (h_.unique) {
        Cursor c;
        bool on = FirstNotBefore({Probe::Mode::Prefix, entry.key, 0}, c);
        if (fault_ != Fault::None) return false;
        if (on && At(c).key == entry.key) return true;
    }
    // Down to where (key, record number) order puts it; there already, on
    // the way down or at the end, it is not added again.
    Cursor c;
    if (!Descend({Probe::Mode::Below, entry.key, entry.recno}, c)) return false;
    for (const Cursor::Frame& f : c.frames) {
        fmt::PageView v(*f.page, h_);
        if (f.index < v.Count() && v.Recno(f.index) == entry.recno && v.KeyView(f.index) == entry.key) return true;
    }
    // Beside a run of its key, which other writers leave in any order of
    // record numbers, the entry may stand anywhere in that run: looked for
    // there too. The run, if any, borders the place found.
    if (!h_.unique && NextToKey(c, entry.key)) {
        Cursor found;
        if (Find(entry, found)) return true;
        if (fault_ != Fault::None) return false;
    }
    std::vector<Step> path;
    PathOf(c, path);
    // Into the leaf; then split upwards while a page overflows.
    Entry up = entry;
    uint32_t upRight = 0;  // the page right of `up`
    std::vector<fmt::Node> made;
    for (size_t level = path.size(); level-- > 0;) {
        fmt::Node& n = NodeOf(path[level]);
        int at = path[level].index;
        path[level].dirty = true;
        n.items.insert(n.items.begin() + at, up);
        n.child.insert(n.child.begin() + at + 1, upRight);
        if (static_cast<int>(n.items.size()) <= h_.maxItems) return Store(path, made, {}, {});
        int mid = static_cast<int>(n.items.size()) / 2;
        auto rightOffset = Allocate();
        if (!rightOffset) return false;
        fmt::Node& right = made.emplace_back();
        right.offset = *rightOffset;
        right.items.assign(n.items.begin() + mid + 1, n.items.end());
        right.child.assign(n.child.begin() + mid + 1, n.child.end());
        up = n.items[mid];
        upRight = right.offset;
        n.items.resize(mid);
        n.child.resize(mid + 1);
    }
    // The root split: a new root over its two halves.
    auto rootOffset = Allocate();
    if (!rootOffset) return false;
    fmt::Node& root = made.emplace_back();
    root.offset = *rootOffset;
    root.items = {up};
    root.child = {path[0].node.offset, upRight};
    h_.root = root.offset;
    return Store(path, made, {}, {});
}

bool Tree::Store(std::vector<Step>& path, const std::vector<fmt::Node>& madeIn, std::vector<fmt::Node> changed,
                 std::vector<uint32_t> freed) {
    std::vector<fmt::Node> made = madeIn;
    // The change, already made in memory, goes to the file so that a process
    // stopped between any two writes leaves a sound tree holding every entry
    // that is to stay: the header first (see below), then the changed pages
    // below the topmost one go to pages that nothing points to yet, then the
    // topmost changed page (or, when the root itself changes, the header) is
    // written over in place, which puts them all in use at once. The pages
    // they replace go to the unused list last; a stop before that only
    // leaves them unused.
    size_t top = path.size(), bottom = 0;
    for (size_t level = 0; level < path.size(); ++level)
        if (path[level].dirty || path[level].freed) {
            top = std::min(top, level);
            bottom = level;
        }
    for (size_t level = top; level <= bottom && level < path.size(); ++level)
        if (!path[level].freed) {
            NodeOf(path[level]);
            path[level].dirty = true;
        }
    const bool newRoot = path.empty() || h_.root != path[0].node.offset;
    std::unordered_map<uint32_t, uint32_t> moved;
    auto move = [&](fmt::Node& n) {
        auto at = Allocate();
        if (!at) return false;
        moved[n.offset] = *at;
        freed.push_back(n.offset);
        n.offset = *at;
        return true;
    };
    for (size_t level = 0; level < path.size(); ++level)
        if (path[level].dirty && !path[level].freed && (newRoot || level != top) && !move(path[level].node))
            return false;
    for (fmt::Node& n : changed)
        if (!move(n)) return false;
    auto remap = [&](fmt::Node& n) {
        for (uint32_t& c : n.child)
            if (auto it = moved.find(c); it != moved.end()) c = it->second;
    };
    for (Step& st : path)
        if (st.dirty && !st.freed) remap(st.node);
    for (fmt::Node& n : made) remap(n);
    for (fmt::Node& n : changed) remap(n);
    if (auto it = moved.find(h_.root); it != moved.end()) h_.root = it->second;
    // Before the first page: the header with the version raised, so that
    // every process keeping pages drops them, and without the pages taken
    // above in its unused list, so that a stop from here on can leave pages
    // unused but never list a page in use as unused. It still names the
    // root the file has: a new root is named only once its pages are there.
    if (!raised_ || h_.freeList != disk_.freeList) {
        const uint32_t root = h_.root;
        h_.root = disk_.root;
        const bool written = WriteHeader();
        h_.root = root;
        if (!written) return false;
    }
    for (const auto* list : {&made, &changed})
        for (const fmt::Node& n : *list)
            if (!WriteNode(n)) return false;
    for (size_t level = path.size(); level-- > 0;)
        if (path[level].dirty && !path[level].freed && (newRoot || level != top) && !WriteNode(path[level].node))
            return false;
    if (!newRoot && top < path.size() && !WriteNode(path[top].node)) return false;
    if (newRoot && !WriteHeader()) return false;
    if (freed.empty()) return true;
    for (uint32_t offset : freed)
        if (!FreePage(offset)) return false;
    // The freed pages join the unused list; held, Finish writes it.
    if (hold_) return headerDue_ = true;
    return WriteHeader();
}

fmt::Node& Tree::NodeOf(Step& s) {
    if (s.page) {
        s.node = fmt::DecodeNode(*s.page, h_, s.node.offset);
        s.page.reset();
    }
    return s.node;
}

void Tree::PathOf(const Cursor& c, std::vector<Step>& path) const {
    for (const Cursor::Frame& f : c.frames) {
        Step& s = path.emplace_back();
        s.node.offset = f.offset;
        s.page = f.page;
        s.index = f.index;
    }
}

bool Tree::Remove(const Entry& entry) {
    Cursor c;
    if (!Find(entry, c)) return fault_ == Fault::None;
    std::vector<Step> path;
    PathOf(c, path);
    uint32_t offset;

    Step& hit = path.back();
    NodeOf(hit);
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
    std::vector<fmt::Node> changed;
    std::vector<uint32_t> freed;
    for (size_t level = path.size() - 1; level > 0 && !done; --level)
        if (!Rebalance(path, level, changed, freed, &done)) return false;
    fmt::Node& root = NodeOf(path[0]);
    if (!done && root.items.empty() && root.child[0] != 0) {
        h_.root = root.child[0];
        path[0].freed = true;
        freed.push_back(root.offset);
    }
    return Store(path, {}, std::move(changed), std::move(freed));
}

// Changes the pages in memory only; Store writes them.
bool Tree::Rebalance(std::vector<Step>& path, size_t level, std::vector<fmt::Node>& changed,
                     std::vector<uint32_t>& freed, bool* done) {
    fmt::Node& n = path[level].node;
    if (static_cast<int>(n.items.size()) >= MinFill()) {
        *done = true;
        return true;
    }
    Step& up = path[level - 1];
    fmt::Node& parent = NodeOf(up);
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
        changed.push_back(std::move(left));
        return true;
    }
    if (hasRight && static_cast<int>(right.items.size()) > MinFill()) {
        n.items.push_back(parent.items[j]);
        n.child.push_back(right.child.front());
        parent.items[j] = right.items.front();
        right.items.erase(right.items.begin());
        right.child.erase(right.child.begin());
        *done = true;
        changed.push_back(std::move(right));
        return true;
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
        freed.push_back(n.offset);
        changed.push_back(std::move(left));
        return true;
    }
    if (hasRight) {
        n.items.push_back(parent.items[j]);
        n.items.insert(n.items.end(), right.items.begin(), right.items.end());
        n.child.insert(n.child.end(), right.child.begin(), right.child.end());
        parent.items.erase(parent.items.begin() + j);
        parent.child.erase(parent.child.begin() + (j + 1));
        freed.push_back(right.offset);
        return true;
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

std::optional<Tree::Span> Tree::PagesInUse() {
    const uint64_t size = file_.Size();
    const uint64_t pages = size / fmt::kPageSize;
    if (!fmt::ValidPageOffset(h_.root, size)) return std::nullopt;
    Span span{h_.root, h_.root};
    uint64_t reached = 1;
    fmt::Page page;
    // Level by level from the root; all leaves lie at one depth, so a level
    // whose first page is a leaf is all leaves and is not read further.
    std::vector<uint32_t> level{h_.root};
    for (int depth = 0; !level.empty(); ++depth) {
        if (depth >= fmt::kMaxDepth) return std::nullopt;
        std::vector<uint32_t> below;
        for (size_t i = 0; i < level.size(); ++i) {
            if (!file_.Read(level[i], page)) return std::nullopt;
            const fmt::PageView v(page, h_);
            if (!v.Check()) return std::nullopt;
            const bool leaf = v.Child(0) == 0;
            if (leaf && i == 0) break;
            if (leaf) return std::nullopt;  // leaves at different depths
            for (int k = 0; k <= v.Count(); ++k) {
                const uint32_t child = v.Child(k);
                if (!fmt::ValidPageOffset(child, size) || ++reached > pages) return std::nullopt;
                span.lowest = std::min<uint64_t>(span.lowest, child);
                span.highest = std::max<uint64_t>(span.highest, child);
                below.push_back(child);
            }
        }
        level = std::move(below);
    }
    for (uint32_t offset = h_.freeList; offset != 0;) {
        if (!fmt::ValidPageOffset(offset, size) || ++reached > pages || !file_.Read(offset, page)) return std::nullopt;
        const fmt::PageView v(page, h_);
        if (v.Count() != 0 || !v.Check()) return std::nullopt;
        span.lowest = std::min<uint64_t>(span.lowest, offset);
        span.highest = std::max<uint64_t>(span.highest, offset);
        offset = v.Child(0);
    }
    return span;
}

}  // namespace rdd::ntx
