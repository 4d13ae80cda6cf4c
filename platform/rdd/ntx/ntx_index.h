#pragma once
// One NTX index file: 1024-byte pages, a header page with the key
// expression, B-tree pages of (child page offset, record number, key).
// Entries are ordered by key, then by record number. Every operation reads
// the pages it needs from the file under the index's own lock (shared for
// reading, exclusive for changing), so that several processes and several
// objects of one process can share one index file; nothing is cached between
// calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rdd::ntx {

struct Entry {
    std::string key;     // exactly KeyLength() bytes
    uint32_t recno = 0;
};

class NtxIndex {
public:
    ~NtxIndex();

    // Opens an existing index file. nullptr, with `error` filled with a text
    // for a clerk, when the file is missing, unreadable or malformed (bad
    // header, page offsets out of range, item counts over a page's maximum).
    static std::unique_ptr<NtxIndex> Open(const std::string& path, bool readOnly, std::string* error);
    // Creates (or truncates) an index file holding `entries` (any order).
    static std::unique_ptr<NtxIndex> Create(const std::string& path, std::string_view keyExpression,
                                            int keyLength, int keyDecimals, bool unique,
                                            std::vector<Entry> entries, std::string* error,
                                            const std::function<void(long done, long total)>& progress = {});

    const std::string& Path() const;
    const std::string& KeyExpressionText() const;
    int KeyLength() const;
    int KeyDecimals() const;
    bool Unique() const;

    // Navigation; nullopt when there is no such entry (or the file turned
    // out to be malformed: then LastError() tells why).
    std::optional<Entry> First();
    std::optional<Entry> Last();
    std::optional<Entry> Next(const Entry& after);    // first entry greater than `after`
    std::optional<Entry> Prev(const Entry& before);   // last entry less than `before`
    // First entry whose key, compared over key.size() bytes, is >= key.
    std::optional<Entry> SeekGE(std::string_view keyPrefix);

    // Changes; false when the file cannot be written.
    bool Insert(const Entry& entry);
    bool Remove(const Entry& entry);                  // true also when it was absent
    bool Rebuild(std::vector<Entry> entries, const std::function<void(long, long)>& progress = {});

    const std::string& LastError() const;

    // Checks the whole tree (for tests): ordering, counts, page bounds, depth.
    bool Verify(std::string* error);
    std::vector<Entry> All();  // every entry in order (for tests)

private:
    NtxIndex();
    struct Impl;
    std::unique_ptr<Impl> p_;
};

}  // namespace rdd::ntx
