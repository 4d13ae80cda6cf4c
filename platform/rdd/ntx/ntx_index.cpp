#include "rdd/ntx/ntx_index.h"

#include "rdd/ntx/ntx_build.h"
#include "rdd/ntx/ntx_sort.h"
#include "rdd/ntx/ntx_file.h"
#include "rdd/io/local_changes.h"
#include "rdd/ntx/ntx_tree.h"
#include "rdd/ntx/ntx_walk.h"

#include <cstring>

namespace rdd::ntx {
namespace {

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NotValid(const std::string& path) { return BaseName(path) + " is not a valid index file"; }
std::string NotWritten(const std::string& path) { return BaseName(path) + " cannot be written"; }
std::string InUse(const std::string& path) { return BaseName(path) + " is in use by another user"; }

std::string OpenFailure(const std::string& path, NtxFile::OpenResult r) {
    switch (r) {
    case NtxFile::OpenResult::Missing: return BaseName(path) + " not found";
    case NtxFile::OpenResult::Denied: return BaseName(path) + " cannot be opened: access denied";
    default: return BaseName(path) + " cannot be opened";
    }
}

bool Same(const Entry& a, const Entry& b) { return a.recno == b.recno && a.key == b.key; }

bool KeysFit(const std::vector<Entry>& entries, int keyLength) {
    for (const Entry& e : entries)
        if (static_cast<int>(e.key.size()) != keyLength) return false;
    return true;
}

// Entries whose keys are all `keyLength` bytes as a key list.
KeyList ListOf(const std::vector<Entry>& entries, int keyLength) {
    KeyList keys(keyLength);
    keys.Reserve(entries.size());
    for (const Entry& e : entries) std::memcpy(keys.Add(e.recno), e.key.data(), e.key.size());
    return keys;
}

std::string DoesNotFit(const std::string& path) {
    return BaseName(path) + " cannot be created: the key does not fit an index file";
}
std::string WrongLength(const std::string& path) { return BaseName(path) + ": key of the wrong length"; }

}  // namespace

struct NtxIndex::Impl {
    std::string path;
    std::unique_ptr<NtxFile> file;
    fmt::Header header;  // as read at open; checked against the file on every call
    std::string lastError;
    bool changed = false;    // written since the last Sync

    // What is kept between operations. `known` is the header as last read
    // or written and `knownStamp` the file's change time then; the pages in
    // `cache` and the `cursor` (the entry last answered) belong to them.
    // Shared, every operation reads the header and the change time under
    // the index lock, and a changed version, root, unused list (every writer
    // raises the version) or change time drops them. The version alone
    // would not do: it is 16 bits wide, so 65,536 changes by others bring
    // it back to where it was. The change time never comes round; where the
    // clock that sets it ticks too coarsely to tell two changes apart, the
    // version still does, as 65,536 changes take far longer than a tick.
    // Exclusive, nobody else can change the file, so neither is read again.
    bool exclusive = false;
    bool unmarked = false;  // the share mode asked for has no flock behind it
    // On a file system known to be local: reads without the lock give the
    // file as it is, so kept pages may answer without it (see Navigate).
    bool local = false;
    bool knownValid = false;
    fmt::Header known;
    std::optional<NtxFile::Stamp> knownStamp;
    // When the header and change time last read as known, and the count of
    // this process's changes then: a step of a walk within the fresh window
    // of that check, nothing changed here since, needs no check of its own.
    int64_t checkedMs = -1;
    uint64_t checkedChanges = 0;
    PageCache cache;
    Cursor cursor;
    // Raised whenever the file is found written by others, and by this
    // object's own writes: a walk's check (`walk`) holds within one tree.
    uint64_t walkTree = 0;
    WalkCheck walk;
    // Where this object's last rebuild put its tree, and the file as it left
    // it: while the header, size and change time are still those, nobody has
    // written since, and the next rebuild need not read the tree to find
    // where it lies.
    struct Laid {
        Tree::Span span;
        fmt::Header header;
        uint64_t size = 0;
        std::optional<NtxFile::Stamp> stamp;
    };
    std::optional<Laid> laid;

    void Forget() {
        knownValid = false;
        checkedMs = -1;
        cache.Clear();
        cursor.frames.clear();
    }

    bool Lock(std::optional<LockGuard>& guard, bool write) {
        if (exclusive && knownValid) return true;
        guard.emplace(*file, write);
        return guard->Held() || LockFailed();
    }

    // Starts an operation under the lock: the header read (`whole`: all of
    // it, not only the fields that tell a change) and still that of this
    // index (another program may have rebuilt the file meanwhile). `ask`
    // false: the caller has just found the file unchanged without the lock
    // and yet could not finish there; the header is then read under the
    // lock rather than asked about again.
    bool Begin(Tree& tree, bool whole = false, bool ask = true) {
        lastError.clear();
        if (!whole && knownValid && (exclusive || (ask && Unchanged()))) {
            tree.SetHeader(known);
            return true;
        }
        if (!tree.LoadHeader()) {
            Forget();
            return Fault(tree);
        }
        const fmt::Header& h = tree.Header();
        if (h.keyLength != header.keyLength || h.maxItems != header.maxItems) {
            Forget();
            lastError = NotValid(path);
            return false;
        }
        const auto stamp = file->Changed();
        const bool same = h.version == known.version && h.root == known.root && h.freeList == known.freeList;
        // A fault met meanwhile drops what is kept, but only a write (here
        // another's) changes the tree a walk goes through.
        if (!same || stamp != knownStamp) ++walkTree;
        if (!knownValid || !same || !stamp || stamp != knownStamp) Forget();
        known = h;
        knownStamp = stamp;
        knownValid = true;
        return true;
    }

    // The file's change time and the header's first fields (signature,
    // version, root, unused list) still as known: then so is the rest.
    bool Unchanged() const {
        const auto stamp = file->Changed();
        if (!stamp || stamp != knownStamp) return false;
        uint8_t b[12];
        if (!file->Read(0, b, sizeof b)) return false;
        auto u16 = [&](int at) { return uint32_t(b[at] | b[at + 1] << 8); };
        auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
        return u16(0) == known.signature && u16(2) == known.version && u32(4) == known.root &&
               u32(8) == known.freeList;
    }

    // Unchanged, checked now; for a step of a walk a check of a moment ago
    // holds.
    bool UnchangedChecked(bool step) {
        const int64_t now = CoarseNowMs();
        const uint64_t changes = LocalChanges();
        if (step && checkedMs >= 0 && checkedChanges == changes && now - checkedMs < kFreshWindowMs) return true;
        if (!Unchanged()) return false;
        checkedMs = now;
        checkedChanges = changes;
        return true;
    }

    // After a change: the header written is the one known now.
    bool Changed(Tree& tree, bool ok) {
        ++walkTree;
        changed = true;
        checkedMs = -1;
        cursor.frames.clear();
        if (!ok) {
            Forget();
            return Fault(tree);
        }
        known = tree.Header();
        knownStamp = file->Changed();
        return true;
    }

    bool Fault(const Tree& tree) {
        lastError = tree.fault() == Tree::Fault::Io ? NotWritten(path) : NotValid(path);
        return false;
    }

    std::string_view Fit(std::string_view key) const { return key.substr(0, static_cast<size_t>(header.keyLength)); }

    bool LockFailed() {
        lastError = BaseName(path) + " cannot be locked";
        return false;
    }

    bool Writable() {
        if (!file->ReadOnly()) return true;
        lastError = BaseName(path) + " is open read-only";
        return false;
    }

    // One move: `move` positions the cursor it is given (starting from the
    // kept one) and tells whether it stands on an entry. Shared on a local
    // file system, it is first tried on the kept pages alone without the
    // lock: every writer of this engine writes the header (its version
    // raised) before any page, and any write moves the change time on, so a
    // file whose change time and header read as known has no change begun
    // since; the move is then as if made before the next writer's. When it
    // needs a page not kept, it is made again under the lock. A `step` of a
    // walk (next, previous) trusts a check made within the fresh window when
    // this process has changed nothing since, as a scan of the table's rows
    // trusts a block read that recently. On any file system not known to be
    // local (a network share, FUSE, a kind not known) the lock comes first,
    // as there only taking it makes the client read the file and its change
    // time afresh.
    // A `query` (is this entry there, where does it stand) moves a copy of
    // the kept cursor and leaves the kept one where the walk left it, so
    // that the walk's next step goes on from the very entry it stood on,
    // even where the entry is in the index twice.
    template <typename Move>
    std::optional<Entry> Navigate(Move move, bool step = false, bool query = false) {
        bool unchanged = false;
        if (!exclusive && local && knownValid && (unchanged = UnchangedChecked(step))) {
            Tree tree(*file, &cache);
            tree.SetHeader(known);
            tree.KeptOnly();
            Cursor c = cursor;
            bool on = move(tree, c);
            if (tree.fault() == Tree::Fault::None) {
                lastError.clear();
                if (query) return Answer(tree, c, on);
                cursor = std::move(c);
                return Answer(tree, cursor, on);
            }
        }
        std::optional<LockGuard> lock;
        if (!Lock(lock, false)) return std::nullopt;
        Tree tree(*file, &cache);
        if (!Begin(tree, false, !unchanged)) return std::nullopt;
        Cursor own;
        if (query) own = cursor;
        Cursor& c = query ? own : cursor;
        bool on = move(tree, c);
        if (tree.fault() != Tree::Fault::None) {
            Forget();
            return Fault(tree), std::nullopt;
        }
        return Answer(tree, c, on);
    }

    // A step's answer `to` from `from`, checked against what the walk has
    // met: one that leads back to an entry passed fails as a damaged page
    // does, so that no walk goes round for ever.
    void Walked(const Entry& from, std::optional<Entry>& to, bool forward) {
        if (to && !walk.Step(from, *to, forward, walkTree)) {
            cursor.frames.clear();
            lastError = NotValid(path);
            to.reset();
        }
    }

    std::optional<Entry> Answer(const Tree& tree, Cursor& c, bool on) {
        if (!on) {
            c.frames.clear();
            return std::nullopt;
        }
        return tree.At(c);
    }

    // Moves the cursor onto `e` (found by key and record number among the
    // entries of its key, whatever their order); false when it is not there.
    bool Onto(Tree& tree, Cursor& c, const Entry& e) {
        if (c.On() && Same(tree.At(c), e)) return true;
        return tree.Find(e, c);
    }

    // Writes a fresh tree of `keys` (in any order) in place of the file's,
    // in the order SAVES.md sets out for a rebuild. The new pages go where
    // neither the old tree nor its unused list has a page: below the lowest
    // of them when they fit there, else after the highest. No sync comes
    // between the pages and the header: on a disk it would double the time
    // of a rebuild, and a process cut short leaves its writes in order all
    // the same. `old`: the file's tree as its header reads, null when the
    // file has no readable header (nothing a reader could follow).
    bool WriteTree(fmt::Header h, const KeyList& keys, const std::function<void(long, long)>& progress,
                   Tree* old) {
        std::vector<uint8_t> image;
        const uint32_t root = BuildTree(h, keys, SortedOrder(keys, h.unique), image, progress);
        Forget();
        ++walkTree;
        changed = true;
        const uint64_t size = image.size();
        uint64_t base = fmt::kPageSize;
        if (old) {
            const auto span = LaidSpan(*old) ? laid->span : old->PagesInUse();
            if (!span) base = (file->Size() + fmt::kPageSize - 1) / fmt::kPageSize * fmt::kPageSize;
            else if (span->lowest < base + size) base = span->highest + fmt::kPageSize;
        }
        if (base < fmt::kPageSize || base + size > UINT32_MAX) {
            lastError = BaseName(path) + " cannot be written: the index file is full";
            return false;
        }
        h.root = MoveTree(h, image, root, base);
        h.freeList = 0;
        fmt::Page page;
        fmt::EncodeHeader(h, page);
        if (!file->Write(base, image.data(), image.size()) || !file->Write(0, page)) {
            lastError = NotWritten(path);
            return false;
        }
        // Past the new tree and the room for the next one, every page
        // belonged to the old tree alone.
        const uint64_t keep = std::max(base + size, fmt::kPageSize + 2 * size);
        if (file->Size() > keep) file->Truncate(keep);
        header = h;
        laid = Laid{{base, base + size - fmt::kPageSize}, h, file->Size(), file->Changed()};
        return true;
    }

    // The span of the tree the last rebuild laid, when the file is still as
    // that rebuild left it.
    bool LaidSpan(const Tree& old) {
        if (!laid || !laid->stamp) return false;
        const fmt::Header& now = old.Header();
        const bool same = now.version == laid->header.version && now.root == laid->header.root &&
                          now.freeList == 0 && file->Size() == laid->size && file->Changed() == laid->stamp;
        if (!same) laid.reset();
        return same;
    }
};

NtxIndex::NtxIndex() : p_(std::make_unique<Impl>()) {}
NtxIndex::~NtxIndex() = default;

std::unique_ptr<NtxIndex> NtxIndex::Open(const std::string& path, bool readOnly, std::string* error,
                                         std::optional<share::Mode> share) {
    auto fail = [&](std::string text) -> std::unique_ptr<NtxIndex> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    NtxFile::OpenResult result;
    auto file = NtxFile::Open(path, readOnly, false, &result);
    if (!file) return fail(OpenFailure(path, result));
    return Attach(std::move(file), path, error, share);
}

std::unique_ptr<NtxIndex> NtxIndex::Open(int fd, const std::string& path, std::string* error,
                                         std::optional<share::Mode> share) {
    NtxFile::OpenResult result;
    auto file = NtxFile::Adopt(fd, false, &result);
    if (!file) {
        if (error) *error = OpenFailure(path, result);
        return nullptr;
    }
    return Attach(std::move(file), path, error, share);
}

std::unique_ptr<NtxIndex> NtxIndex::Attach(std::unique_ptr<NtxFile> file, const std::string& path, std::string* error,
                                         std::optional<share::Mode> share) {
    auto fail = [&](std::string text) -> std::unique_ptr<NtxIndex> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    const share::Taken taken = share ? file->TakeShare(*share) : share::Taken::Flock;
    if (taken == share::Taken::InUse) return fail(InUse(path));
    {
        LockGuard lock(*file, false);
        if (!lock.Held()) return fail(BaseName(path) + " cannot be locked");
        Tree tree(*file);
        // The header and what it promises; the pages below the root are
        // checked as operations read them, so an open costs the same at
        // any size and damage further down fails the operation that meets it.
        if (!tree.LoadHeader() || !tree.CheckPromises()) return fail(NotValid(path));
        std::unique_ptr<NtxIndex> index(new NtxIndex());
        index->p_->path = path;
        index->p_->header = tree.Header();
        index->p_->known = tree.Header();
        index->p_->knownStamp = file->Changed();
        index->p_->knownValid = true;
        index->p_->unmarked = taken == share::Taken::None;
        index->p_->local = file->OnLocalFileSystem();
        index->p_->file = std::move(file);
        return index;
    }
}

std::unique_ptr<NtxIndex> NtxIndex::Create(const std::string& path, std::string_view keyExpression, int keyLength,
                                           int keyDecimals, bool unique, const std::vector<Entry>& entries,
                                           std::string* error, const std::function<void(long, long)>& progress,
                                           std::optional<share::Mode> share) {
    if (!KeysFit(entries, keyLength)) {
        if (error) *error = DoesNotFit(path);
        return nullptr;
    }
    return Create(path, keyExpression, keyLength, keyDecimals, unique, ListOf(entries, keyLength), error, progress,
                  share);
}

std::unique_ptr<NtxIndex> NtxIndex::Create(const std::string& path, std::string_view keyExpression, int keyLength,
                                           int keyDecimals, bool unique, const KeyList& keys, std::string* error,
                                           const std::function<void(long, long)>& progress,
                                           std::optional<share::Mode> share) {
    auto fail = [&](std::string text) -> std::unique_ptr<NtxIndex> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (keyLength < 1 || keyLength > fmt::kMaxKeyLength || keyDecimals < 0 || keyDecimals > keyLength ||
        keyExpression.empty() || keyExpression.size() >= static_cast<size_t>(fmt::kExpressionSize) ||
        keyExpression.find('\0') != std::string_view::npos || keys.Width() != keyLength)
        return fail(DoesNotFit(path));
    NtxFile::OpenResult result;
    auto file = NtxFile::Open(path, false, true, &result);
    if (!file)
        return fail(BaseName(path) + (result == NtxFile::OpenResult::Denied ? " cannot be created: access denied"
                                                                             : " cannot be created"));
    // Not truncated while another program has it open.
    const share::Taken taken = share ? file->TakeShare(*share) : share::Taken::Flock;
    if (taken == share::Taken::InUse) return fail(InUse(path));
    std::unique_ptr<NtxIndex> index(new NtxIndex());
    Impl& p = *index->p_;
    p.unmarked = taken == share::Taken::None;
    p.local = file->OnLocalFileSystem();
    p.path = path;
    p.file = std::move(file);
    LockGuard lock(*p.file, true);
    if (!lock.Held()) return fail(BaseName(path) + " cannot be locked");
    // Over a file that others may have open and keep pages of: its version
    // counter goes on rising, so that they notice.
    fmt::Header h = fmt::NewHeader(keyExpression, keyLength, keyDecimals, unique);
    Tree old(*p.file);
    const bool readable = old.LoadHeader();
    if (readable) h.version = static_cast<uint16_t>(old.Header().version + 1);
    if (!p.WriteTree(h, keys, progress, readable ? &old : nullptr)) return fail(p.lastError);
    return index;
}

const std::string& NtxIndex::Path() const { return p_->path; }
const std::string& NtxIndex::KeyExpressionText() const { return p_->header.expression; }
int NtxIndex::KeyLength() const { return p_->header.keyLength; }
int NtxIndex::KeyDecimals() const { return p_->header.keyDecimals; }
bool NtxIndex::Unique() const { return p_->header.unique; }
const std::string& NtxIndex::LastError() const { return p_->lastError; }

std::optional<Entry> NtxIndex::First() {
    return p_->Navigate([](Tree& t, Cursor& c) { return t.FirstNotBefore({Probe::Mode::None, {}, 0}, c); });
}

std::optional<Entry> NtxIndex::Last() {
    return p_->Navigate([](Tree& t, Cursor& c) { return t.LastBefore({Probe::Mode::All, {}, 0}, c); });
}

// Keys handed in are compared over at most the index's key width. An entry
// that is not in the index (another program removed it, or the index does
// not match its table) is passed where key and record number would put it.
// Every step from an entry found goes on from that entry; an entry found
// twice (damage) could lead a walk back to where it was, which the walk's
// check refuses, so a walk ends.
std::optional<Entry> NtxIndex::Next(const Entry& after) {
    Entry e{std::string(p_->Fit(after.key)), after.recno};
    auto to = p_->Navigate([&](Tree& t, Cursor& c) {
        // The entry twice side by side (another writer stopped halfway):
        // past the copy too.
        if (p_->Onto(t, c, e)) return t.Next(c) && (!Same(t.At(c), e) || t.Next(c));
        return t.fault() == Tree::Fault::None && t.FirstNotBefore({Probe::Mode::AtOrBelow, e.key, e.recno}, c);
    }, true);
    p_->Walked(e, to, true);
    return to;
}

std::optional<Entry> NtxIndex::Prev(const Entry& before) {
    Entry e{std::string(p_->Fit(before.key)), before.recno};
    auto to = p_->Navigate([&](Tree& t, Cursor& c) {
        if (p_->Onto(t, c, e)) return t.Prev(c) && (!Same(t.At(c), e) || t.Prev(c));
        return t.fault() == Tree::Fault::None && t.LastBefore({Probe::Mode::Below, e.key, e.recno}, c);
    }, true);
    p_->Walked(e, to, false);
    return to;
}

std::optional<Entry> NtxIndex::SeekGE(std::string_view keyPrefix) {
    std::string_view key = p_->Fit(keyPrefix);
    return p_->Navigate([&](Tree& t, Cursor& c) { return t.FirstNotBefore({Probe::Mode::Prefix, key, 0}, c); });
}

std::optional<double> NtxIndex::Position(const Entry& entry) {
    const Entry e{std::string(p_->Fit(entry.key)), entry.recno};
    double at = 0;
    const auto on = p_->Navigate([&](Tree& t, Cursor& c) {
        if (!p_->Onto(t, c, e)) return false;
        at = t.FractionOf(c);
        return true;
    }, false, true);
    return on ? std::optional<double>(at) : std::nullopt;
}

bool NtxIndex::Contains(const Entry& entry) {
    const Entry e{std::string(p_->Fit(entry.key)), entry.recno};
    return p_->Navigate([&](Tree& t, Cursor& c) { return p_->Onto(t, c, e); }, false, true).has_value();
}

std::optional<Entry> NtxIndex::AtPosition(double fraction) {
    return p_->Navigate([&](Tree& t, Cursor& c) { return t.AtFraction(fraction, c); });
}

void NtxIndex::SetExclusive(bool exclusive) {
    // Without the flock, programs that look only for it may write the file.
    p_->exclusive = exclusive && !p_->unmarked;
    p_->Forget();
}

void NtxIndex::StartSync() {
    if (p_->changed && !p_->file->ReadOnly()) p_->file->StartSync();
}

bool NtxIndex::Sync() {
    Impl& p = *p_;
    if (!p.changed || p.file->ReadOnly()) return true;
    if (!p.file->Sync()) {
        p.lastError = NotWritten(p.path);
        return false;
    }
    p.changed = false;
    return true;
}

bool NtxIndex::Insert(const Entry& entry) { return Replace(std::nullopt, entry); }

bool NtxIndex::Remove(const Entry& entry) {
    if (static_cast<int>(entry.key.size()) != p_->header.keyLength)
        return p_->Writable();  // no such entry can be there
    return Replace(entry, std::nullopt);
}

bool NtxIndex::Replace(const std::optional<Entry>& old, const std::optional<Entry>& now) {
    Impl& p = *p_;
    if (!p.Writable()) return false;
    if (now && static_cast<int>(now->key.size()) != p.header.keyLength) {
        p.lastError = WrongLength(p.path);
        return false;
    }
    const bool removable = old && static_cast<int>(old->key.size()) == p.header.keyLength;
    std::optional<LockGuard> lock;
    if (!p.Lock(lock, true)) return false;
    Tree tree(*p.file, &p.cache);
    // A change writes the header back: all of it is read and checked first.
    if (!p.Begin(tree, !p.exclusive)) return false;
    tree.HoldHeader();
    bool ok = (!removable || tree.Remove(*old)) && (!now || tree.Insert(*now)) && tree.Finish();
    return p.Changed(tree, ok);
}

bool NtxIndex::Rebuild(const std::vector<Entry>& entries, const std::function<void(long, long)>& progress) {
    Impl& p = *p_;
    if (!p.Writable()) return false;
    if (!KeysFit(entries, p.header.keyLength)) {
        p.lastError = WrongLength(p.path);
        return false;
    }
    return Rebuild(ListOf(entries, p.header.keyLength), progress);
}

bool NtxIndex::Rebuild(const KeyList& keys, const std::function<void(long, long)>& progress) {
    Impl& p = *p_;
    if (!p.Writable()) return false;
    if (keys.Width() != p.header.keyLength) {
        p.lastError = WrongLength(p.path);
        return false;
    }
    LockGuard lock(*p.file, true);
    if (!lock.Held()) return p.LockFailed();
    p.lastError.clear();
    // The header as this object knows it, with the file's version counter
    // carried on when the file still has a readable header.
    fmt::Header h = p.header;
    Tree tree(*p.file);
    const bool readable = tree.LoadHeader();
    if (readable) h.version = static_cast<uint16_t>(tree.Header().version + 1);
    return p.WriteTree(h, keys, progress, readable ? &tree : nullptr);
}

bool NtxIndex::Verify(std::string* error) {
    Impl& p = *p_;
    LockGuard lock(*p.file, false);
    if (!lock.Held()) return p.LockFailed();
    Tree tree(*p.file);
    if (p.Begin(tree, true) && tree.Walk(true, nullptr)) return true;
    if (p.lastError.empty()) p.Fault(tree);
    if (error) *error = p.lastError + (tree.Why().empty() ? "" : ": " + tree.Why());
    return false;
}

std::vector<Entry> NtxIndex::All() {
    Impl& p = *p_;
    std::vector<Entry> all;
    LockGuard lock(*p.file, false);
    if (!lock.Held()) return p.LockFailed(), all;
    Tree tree(*p.file);
    if (!p.Begin(tree, true)) return all;
    if (!tree.Walk(false, &all)) p.Fault(tree);
    return all;
}

}  // namespace rdd::ntx
