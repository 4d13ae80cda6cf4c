#include "rdd/ntx/ntx_index.h"

#include "rdd/ntx/ntx_build.h"
#include "rdd/ntx/ntx_file.h"
#include "rdd/ntx/ntx_tree.h"

namespace rdd::ntx {
namespace {

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NotValid(const std::string& path) { return BaseName(path) + " is not a valid index file"; }
std::string NotWritten(const std::string& path) { return BaseName(path) + " cannot be written"; }

std::string OpenFailure(const std::string& path, NtxFile::OpenResult r) {
    switch (r) {
    case NtxFile::OpenResult::Missing: return BaseName(path) + " not found";
    case NtxFile::OpenResult::Denied: return BaseName(path) + " cannot be opened: access denied";
    default: return BaseName(path) + " cannot be opened";
    }
}

bool KeysFit(const std::vector<Entry>& entries, int keyLength) {
    for (const Entry& e : entries)
        if (static_cast<int>(e.key.size()) != keyLength) return false;
    return true;
}

}  // namespace

struct NtxIndex::Impl {
    std::string path;
    std::unique_ptr<NtxFile> file;
    fmt::Header header;  // as read at open; checked against the file on every call
    std::string lastError;

    // Starts an operation under the lock: the header read and still that of
    // this index (another program may have rebuilt the file meanwhile).
    bool Begin(Tree& tree) {
        lastError.clear();
        if (!tree.LoadHeader()) return Fault(tree);
        const fmt::Header& h = tree.Header();
        if (h.keyLength != header.keyLength || h.maxItems != header.maxItems) {
            lastError = NotValid(path);
            return false;
        }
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

    std::optional<Entry> Find(const Probe& probe, bool last) {
        LockGuard lock(*file, false);
        if (!lock.Held()) return LockFailed(), std::nullopt;
        Tree tree(*file);
        if (!Begin(tree)) return std::nullopt;
        auto e = last ? tree.LastBefore(probe) : tree.FirstNotBefore(probe);
        if (tree.fault() != Tree::Fault::None) return Fault(tree), std::nullopt;
        return e;
    }

    // Writes a fresh tree of `entries` (sorted, unique as the header says).
    bool WriteTree(fmt::Header h, const std::vector<Entry>& entries, const std::function<void(long, long)>& progress) {
        std::vector<uint8_t> image;
        h.root = BuildTree(h, entries, image, progress);
        h.freeList = 0;
        fmt::Page page;
        fmt::EncodeHeader(h, page);
        if (!file->Write(0, page) || !file->Write(fmt::kPageSize, image.data(), image.size()) ||
            !file->Truncate(fmt::kPageSize + image.size())) {
            lastError = NotWritten(path);
            return false;
        }
        header = h;
        return true;
    }
};

NtxIndex::NtxIndex() : p_(std::make_unique<Impl>()) {}
NtxIndex::~NtxIndex() = default;

std::unique_ptr<NtxIndex> NtxIndex::Open(const std::string& path, bool readOnly, std::string* error) {
    auto fail = [&](std::string text) -> std::unique_ptr<NtxIndex> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    NtxFile::OpenResult result;
    auto file = NtxFile::Open(path, readOnly, false, &result);
    if (!file) return fail(OpenFailure(path, result));
    {
        LockGuard lock(*file, false);
        if (!lock.Held()) return fail(BaseName(path) + " cannot be locked");
        Tree tree(*file);
        // The whole tree is walked once, so that a damaged file is refused
        // here rather than met halfway through some later operation.
        if (!tree.LoadHeader() || !tree.Walk(false, nullptr)) return fail(NotValid(path));
        std::unique_ptr<NtxIndex> index(new NtxIndex());
        index->p_->path = path;
        index->p_->header = tree.Header();
        index->p_->file = std::move(file);
        return index;
    }
}

std::unique_ptr<NtxIndex> NtxIndex::Create(const std::string& path, std::string_view keyExpression, int keyLength,
                                           int keyDecimals, bool unique, std::vector<Entry> entries,
                                           std::string* error, const std::function<void(long, long)>& progress) {
    auto fail = [&](std::string text) -> std::unique_ptr<NtxIndex> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (keyLength < 1 || keyLength > fmt::kMaxKeyLength || keyDecimals < 0 || keyDecimals > keyLength ||
        keyExpression.empty() || keyExpression.size() >= static_cast<size_t>(fmt::kExpressionSize) ||
        keyExpression.find('\0') != std::string_view::npos || !KeysFit(entries, keyLength))
        return fail(BaseName(path) + " cannot be created: the key does not fit an index file");
    NtxFile::OpenResult result;
    auto file = NtxFile::Open(path, false, true, &result);
    if (!file)
        return fail(BaseName(path) + (result == NtxFile::OpenResult::Denied ? " cannot be created: access denied"
                                                                             : " cannot be created"));
    std::unique_ptr<NtxIndex> index(new NtxIndex());
    Impl& p = *index->p_;
    p.path = path;
    p.file = std::move(file);
    LockGuard lock(*p.file, true);
    if (!lock.Held()) return fail(BaseName(path) + " cannot be locked");
    SortEntries(entries, unique);
    if (!p.WriteTree(fmt::NewHeader(keyExpression, keyLength, keyDecimals, unique), entries, progress))
        return fail(p.lastError);
    return index;
}

const std::string& NtxIndex::Path() const { return p_->path; }
const std::string& NtxIndex::KeyExpressionText() const { return p_->header.expression; }
int NtxIndex::KeyLength() const { return p_->header.keyLength; }
int NtxIndex::KeyDecimals() const { return p_->header.keyDecimals; }
bool NtxIndex::Unique() const { return p_->header.unique; }
const std::string& NtxIndex::LastError() const { return p_->lastError; }

std::optional<Entry> NtxIndex::First() { return p_->Find({Probe::Mode::None, {}, 0}, false); }
std::optional<Entry> NtxIndex::Last() { return p_->Find({Probe::Mode::All, {}, 0}, true); }

// Keys handed in are compared over at most the index's key width.
std::optional<Entry> NtxIndex::Next(const Entry& after) {
    return p_->Find({Probe::Mode::AtOrBelow, p_->Fit(after.key), after.recno}, false);
}

std::optional<Entry> NtxIndex::Prev(const Entry& before) {
    return p_->Find({Probe::Mode::Below, p_->Fit(before.key), before.recno}, true);
}

std::optional<Entry> NtxIndex::SeekGE(std::string_view keyPrefix) {
    return p_->Find({Probe::Mode::Prefix, p_->Fit(keyPrefix), 0}, false);
}

bool NtxIndex::Insert(const Entry& entry) {
    Impl& p = *p_;
    if (!p.Writable()) return false;
    if (static_cast<int>(entry.key.size()) != p.header.keyLength) {
        p.lastError = BaseName(p.path) + ": key of the wrong length";
        return false;
    }
    LockGuard lock(*p.file, true);
    if (!lock.Held()) return p.LockFailed();
    Tree tree(*p.file);
    if (!p.Begin(tree)) return false;
    return tree.Insert(entry) || p.Fault(tree);
}

bool NtxIndex::Remove(const Entry& entry) {
    Impl& p = *p_;
    if (!p.Writable()) return false;
    if (static_cast<int>(entry.key.size()) != p.header.keyLength) return true;  // no such entry can be there
    LockGuard lock(*p.file, true);
    if (!lock.Held()) return p.LockFailed();
    Tree tree(*p.file);
    if (!p.Begin(tree)) return false;
    return tree.Remove(entry) || p.Fault(tree);
}

bool NtxIndex::Rebuild(std::vector<Entry> entries, const std::function<void(long, long)>& progress) {
    Impl& p = *p_;
    if (!p.Writable()) return false;
    if (!KeysFit(entries, p.header.keyLength)) {
        p.lastError = BaseName(p.path) + ": key of the wrong length";
        return false;
    }
    LockGuard lock(*p.file, true);
    if (!lock.Held()) return p.LockFailed();
    p.lastError.clear();
    // The header as this object knows it, with the file's version counter
    // carried on when the file still has a readable header.
    fmt::Header h = p.header;
    Tree tree(*p.file);
    if (tree.LoadHeader()) h.version = static_cast<uint16_t>(tree.Header().version + 1);
    SortEntries(entries, h.unique);
    return p.WriteTree(h, entries, progress);
}

bool NtxIndex::Verify(std::string* error) {
    Impl& p = *p_;
    LockGuard lock(*p.file, false);
    if (!lock.Held()) return p.LockFailed();
    Tree tree(*p.file);
    if (p.Begin(tree) && tree.Walk(true, nullptr)) return true;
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
    if (!p.Begin(tree)) return all;
    if (!tree.Walk(false, &all)) p.Fault(tree);
    return all;
}

}  // namespace rdd::ntx
