#pragma once
// One NTX index file: 1024-byte pages, a header page with the key
// expression, B-tree pages of (child page offset, record number, key).
// Entries are ordered by key; this engine inserts equal keys by record
// number, other writers in the order they came, so an entry is found by key
// and record number among all entries of its key. Every operation works
// under the index's own lock (shared for reading, exclusive for changing),
// so that several processes and several objects of one process can share
// one index file. Pages read are kept while the header's version counter
// (raised by every writer) and the file's change time stay as they were,
// and answer without the lock only on a file system known to be local; an
// index of a table opened exclusively keeps them without asking the file.
#include "rdd/ntx/ntx_keylist.h"
#include "rdd/io/share_lock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rdd::ntx {

class NtxFile;

struct Entry {
    std::string key;     // exactly KeyLength() bytes
    uint32_t recno = 0;
};

class NtxIndex {
public:
    ~NtxIndex();

    // Opens an existing index file. nullptr, with `error` filled with a text
    // for a clerk, when the file is missing, unreadable or its header is
    // malformed (signature, key, items per page, the root page or the unused
    // list outside the file, a root page that is not sound). Only the header
    // and the root page are read, whatever the file's size: a damaged page
    // further down fails the operation that reaches it (LastError).
    // With `share`, the file's share mode is taken too (see share_lock.h);
    // when another program holds one that conflicts, the error says the file
    // is in use.
    static std::unique_ptr<NtxIndex> Open(const std::string& path, bool readOnly, std::string* error,
                                          std::optional<share::Mode> share = std::nullopt);
    // The same over `fd`, a file opened read-write already (taken over,
    // closed on failure too); `path` names it in the error.
    static std::unique_ptr<NtxIndex> Open(int fd, const std::string& path, std::string* error,
                                          std::optional<share::Mode> share = std::nullopt);
    // Creates an index file holding `entries` (any order). Over an existing
    // file the new tree is written as Rebuild writes it.
    static std::unique_ptr<NtxIndex> Create(const std::string& path, std::string_view keyExpression,
                                            int keyLength, int keyDecimals, bool unique,
                                            const std::vector<Entry>& entries, std::string* error,
                                            const std::function<void(long done, long total)>& progress = {},
                                            std::optional<share::Mode> share = std::nullopt);
    // The same from a key list (of keys keyLength bytes wide), as a table's
    // rows give it.
    static std::unique_ptr<NtxIndex> Create(const std::string& path, std::string_view keyExpression,
                                            int keyLength, int keyDecimals, bool unique, const KeyList& keys,
                                            std::string* error,
                                            const std::function<void(long done, long total)>& progress = {},
                                            std::optional<share::Mode> share = std::nullopt);

    const std::string& Path() const;
    const std::string& KeyExpressionText() const;
    int KeyLength() const;
    int KeyDecimals() const;
    bool Unique() const;

    // Navigation; nullopt when there is no such entry (or the file turned
    // out to be malformed: then LastError() tells why).
    std::optional<Entry> First();
    std::optional<Entry> Last();
    // The entry after / before the given one in index order; when that one
    // is not in the index, the first entry after / last before where its key
    // and record number would stand.
    // Steps going on from the entry the last one answered make a walk; a
    // step that would lead the walk back to an entry it has passed (a
    // damaged tree: an entry twice, a page reached from two places) gives
    // nullopt, with LastError() saying the file is not valid (ntx_walk.h).
    std::optional<Entry> Next(const Entry& after);
    std::optional<Entry> Prev(const Entry& before);
    // First entry whose key, compared over key.size() bytes, is >= key.
    std::optional<Entry> SeekGE(std::string_view keyPrefix);
    // Where an entry stands, from 0 (the first) to 1 (the last), as the
    // pages on the way to it tell, without counting entries; nullopt when it
    // is not in the index. AtPosition: the entry at about that place.
    std::optional<double> Position(const Entry& entry);
    // Whether the index holds this very entry (key and record number).
    bool Contains(const Entry& entry);
    std::optional<Entry> AtPosition(double fraction);

    // Changes; false when the file cannot be written.
    bool Insert(const Entry& entry);
    bool Remove(const Entry& entry);                  // true also when it was absent
    // Removes `old` and inserts `now` in one step under the lock.
    bool Replace(const std::optional<Entry>& old, const std::optional<Entry>& now);
    // A fresh tree of `entries` in place of the file's; a stop or a refused
    // write leaves the old tree whole (the order of the writes: SAVES.md).
    bool Rebuild(const std::vector<Entry>& entries, const std::function<void(long, long)>& progress = {});
    bool Rebuild(const KeyList& keys, const std::function<void(long, long)>& progress = {});

    const std::string& LastError() const;

    // Nobody else writes the file while this is on (its table is open
    // exclusively): the header and pages read are kept without asking. Not
    // taken on when the share mode asked for at the open could not be marked
    // with a flock (a network share): other programs may still write then.
    void SetExclusive(bool exclusive);
    // Changes since the last Sync to the disk (fdatasync); false on failure.
    // StartSync sets their writing going without waiting, so that it goes
    // on while other files are synced.
    void StartSync();
    bool Sync();

    // Checks the whole tree (for tests): ordering, counts, page bounds, depth.
    bool Verify(std::string* error);
    std::vector<Entry> All();  // every entry in order (for tests)

private:
    NtxIndex();
    static std::unique_ptr<NtxIndex> Attach(std::unique_ptr<NtxFile> file, const std::string& path,
                                            std::string* error, std::optional<share::Mode> share);
    struct Impl;
    std::unique_ptr<Impl> p_;
};

}  // namespace rdd::ntx
