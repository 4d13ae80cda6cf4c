#include "dbf_file.h"

#include "file_locks.h"
#include "rdd/io/local_changes.h"
#include "rdd/io/share_lock.h"
#include "rdd/io/write_hook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cerrno>
#include <cstring>
#include <exception>
#include <set>
#include <system_error>
#include <thread>

namespace rdd {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;       // read-ahead and bulk-read block
// Whole-table reads (index builds): fewer calls for the same bytes, each
// block still small enough to stay in the cache while its keys are made.
constexpr size_t kBulkBytes = 256 * 1024;
constexpr uint32_t kBlocksPerThread = 8;        // a thread of a whole-table read takes at least these
constexpr size_t kPendingBytes = 1024 * 1024;   // exclusive appends written in slices of this

// A block read ahead for a shared scan is good only while no table or index
// object of this process has written or locked anything since.
void Changed() { NoteLocalChange(); }

uint32_t Le32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace

std::unique_ptr<DbfFile> DbfFile::Open(const std::string& path, bool shared, bool readOnly,
                                       OpenResult* result) {
    auto fail = [&](OpenResult r) { *result = r; return nullptr; };
    // Read-only opens still take write locks (rows, exclusive open) when the
    // file allows it; they never write.
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    bool writable = fd >= 0;
    if (fd < 0 && readOnly && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? OpenResult::NotFound : OpenResult::Unreadable);

    std::unique_ptr<DbfFile> f(new DbfFile);
    f->fd_ = fd;
    f->shared_ = shared;
    f->writable_ = writable && !readOnly;
    // A file that cannot be written is held shared when asked for
    // exclusively (nobody can change it anyway).
    f->exclusive_ = !shared && locks::TryLock(fd, locks::kOpen, 1, locks::Kind::Write);
    bool opened = f->exclusive_ || ((shared || !writable) && locks::TryLock(fd, locks::kOpen, 1, locks::Kind::Read));
    // Other programs look for the share mode as a flock instead. Without
    // one (a network share) they may write the file however it is held, so
    // it is read as a shared one is.
    if (!opened) return fail(OpenResult::InUse);
    share::Taken taken = share::Take(fd, f->exclusive_ ? share::Mode::Exclusive : share::Mode::Shared);
    if (taken == share::Taken::InUse) return fail(OpenResult::InUse);
    f->alone_ = f->exclusive_ && taken == share::Taken::Flock;

    // The header first, the file's size after: others write rows before the
    // count that covers them, so the count read is never past the size.
    unsigned char prefix[dbf::kPrefixSize];
    if (!f->ReadAt(0, reinterpret_cast<char*>(prefix), sizeof prefix)) return fail(OpenResult::Invalid);
    dbf::Prefix p = dbf::ReadPrefix(prefix);
    if (p.headerLength < dbf::kPrefixSize) return fail(OpenResult::Invalid);
    std::string bytes(p.headerLength, '\0');
    if (!f->ReadAt(0, bytes.data(), bytes.size())) return fail(OpenResult::Invalid);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(OpenResult::Invalid);
    if (!dbf::Parse(bytes, st.st_size, &f->h_, nullptr)) return fail(OpenResult::Invalid);
    f->count_ = f->written_ = f->h_.count;
    *result = OpenResult::Ok;
    return f;
}

bool DbfFile::Create(const std::string& path, const std::vector<DbField>& fields, std::string* error) {
    auto fail = [&](std::string text) { if (error) *error = std::move(text); return false; };
    if (fields.empty()) return fail("a table needs at least one field");
    std::set<std::string> names;
    uint32_t length = 1;
    for (const auto& f : fields) {
        std::string why;
        if (!dbf::ValidNewField(f, &why)) return fail(why);
        if (!names.insert(rt::Upper(f.name)).second) return fail(f.name + ": the name is used twice");
        length += f.length;
    }
    if (length > 65535 || fields.size() > 1000) return fail("too many fields");
    std::string bytes = dbf::Build(fields, rt::Date::Today());
    bytes += dbf::kEndOfFile;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail(path + ": " + std::strerror(errno));
    bool ok = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok || fail(path + ": cannot be written");
}

bool DbfFile::Stat(struct stat* st) const { return fstat(fd_, st) == 0; }

DbfFile::~DbfFile() {
    if (fd_ < 0) return;
    Flush();
    close(fd_);
}

bool DbfFile::ReadAt(uint64_t offset, char* buf, size_t n) {
    size_t done = 0;
    while (done < n) {
        ssize_t r = pread(fd_, buf + done, n - done, offset + done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += r;
    }
    return true;
}

bool DbfFile::WriteAt(uint64_t offset, const char* buf, size_t n) {
    if (!writable_) return false;
    io::BeforeWrite();
    size_t done = 0;
    while (done < n) {
        ssize_t r = pwrite(fd_, buf + done, n - done, offset + done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += r;
    }
    return true;
}

bool DbfFile::WriteDateAndCount(uint32_t count) {
    std::string dc = dbf::DateAndCount(rt::Date::Today(), count);
    return WriteAt(dbf::kDateOffset, dc.data(), dc.size());
}

uint32_t DbfFile::RefreshCount() {
    if (alone_) return count_;
    char b[4];
    if (ReadAt(dbf::kCountOffset, b, 4)) count_ = written_ = Le32(b);
    return count_;
}

bool DbfFile::FillCache(uint32_t first, uint32_t rows) {
    cacheRows_ = 0;
    cache_.resize(size_t(rows) * h_.recordLength);
    if (!ReadAt(RowOffset(first), cache_.data(), cache_.size())) return false;
    cacheFirst_ = first;
    cacheRows_ = rows;
    cacheGeneration_ = LocalChanges();
    cacheTime_ = CoarseNowMs();
    return true;
}

bool DbfFile::ReadRow(uint32_t recno, char* row) {
    const uint32_t len = h_.recordLength;
    if (recno < 1 || recno > count_) return false;
    if (recno > written_) {
        std::memcpy(row, pending_.data() + size_t(recno - written_ - 1) * len, len);
        return true;
    }
    if (!alone_) return ReadAt(RowOffset(recno), row, len);
    return ReadKept(recno, row);
}

bool DbfFile::ReadKept(uint32_t recno, char* row) {
    const uint32_t len = h_.recordLength;
    const uint32_t per = std::max<uint32_t>(1, kBlockBytes / len);
    const uint32_t block = (recno - 1) / per, first = block * per + 1;
    std::string& bytes = kept_[block];
    if (bytes.size() < size_t(recno - first + 1) * len) {
        // Not read yet, or read when the file ended before this row.
        if (keptBytes_ + kBlockBytes > kKeptBytes) {
            kept_.clear();
            keptBytes_ = 0;
            return ReadKept(recno, row);
        }
        const uint32_t rows = std::min(per, written_ - first + 1);
        keptBytes_ -= bytes.size();
        bytes.resize(size_t(rows) * len);
        if (!ReadAt(RowOffset(first), bytes.data(), bytes.size())) {
            kept_.erase(block);
            return ReadAt(RowOffset(recno), row, len);
        }
        keptBytes_ += bytes.size();
    }
    std::memcpy(row, bytes.data() + size_t(recno - first) * len, len);
    return true;
}

bool DbfFile::ReadRowInScan(uint32_t recno, char* row) {
    if (alone_ || recno < 1 || recno > count_) return ReadRow(recno, row);
    const uint32_t len = h_.recordLength;
    bool fresh = recno >= cacheFirst_ && recno < cacheFirst_ + cacheRows_ &&
                 cacheGeneration_ == LocalChanges() &&
                 CoarseNowMs() - cacheTime_ < kScanWindowMs;
    if (!fresh) {
        uint32_t rows = std::min(std::max<uint32_t>(1, kBlockBytes / len), count_ - recno + 1);
        if (!FillCache(recno, rows)) return ReadRow(recno, row);
    }
    std::memcpy(row, cache_.data() + size_t(recno - cacheFirst_) * len, len);
    return true;
}

bool DbfFile::WriteRow(uint32_t recno, const char* row) {
    const uint32_t len = h_.recordLength;
    if (!writable_ || recno < 1 || recno > count_) return false;
    if (recno > written_) {
        std::memcpy(pending_.data() + size_t(recno - written_ - 1) * len, row, len);
        return true;
    }
    Changed();
    if (!WriteAt(RowOffset(recno), row, len)) return false;
    Mirror(recno, row);
    return true;
}

bool DbfFile::WriteRows(uint32_t first, const char* rows, uint32_t n) {
    const uint32_t len = h_.recordLength;
    if (n == 0) return true;
    if (!writable_ || first < 1 || first > count_ || n > count_ - first + 1) return false;
    if (first + n - 1 > written_) {
        // Some are still waiting to be appended: row by row, most of them a copy.
        for (uint32_t i = 0; i < n; ++i)
            if (!WriteRow(first + i, rows + size_t(i) * len)) return false;
        return true;
    }
    Changed();
    if (!WriteAt(RowOffset(first), rows, size_t(n) * len)) return false;
    for (uint32_t i = 0; i < n; ++i) Mirror(first + i, rows + size_t(i) * len);
    return true;
}

void DbfFile::Mirror(uint32_t recno, const char* row) {
    const uint32_t len = h_.recordLength;
    if (recno >= cacheFirst_ && recno < cacheFirst_ + cacheRows_)
        std::memcpy(cache_.data() + size_t(recno - cacheFirst_) * len, row, len);
    if (!kept_.empty()) {
        const uint32_t per = std::max<uint32_t>(1, kBlockBytes / len);
        auto it = kept_.find((recno - 1) / per);
        const size_t at = size_t((recno - 1) % per) * len;
        if (it != kept_.end() && it->second.size() >= at + len) std::memcpy(it->second.data() + at, row, len);
    }
}

uint32_t DbfFile::Append(const char* rows, uint32_t n, bool lockFirst, bool* inUse) {
    if (inUse) *inUse = false;
    if (!writable_ || n == 0) return 0;
    Changed();
    const size_t bytes = size_t(n) * h_.recordLength;
    if (alone_) {
        if (uint64_t(count_) + n > 0xFFFFFFFFull) return 0;
        uint32_t first = count_ + 1;
        pending_.append(rows, bytes);
        count_ += n;
        if (pending_.size() >= kPendingBytes && !Flush()) {
            // Nothing written: the rows are not added after all.
            pending_.resize(pending_.size() - bytes);
            count_ -= n;
            return 0;
        }
        return first;
    }
    // The append lock makes the count read, the rows written and the new
    // count one step for every process sharing the table.
    if (!locks::WaitLock(fd_, locks::kAppend, 1, locks::Kind::Write)) return 0;
    uint32_t first = 0;
    char b[4];
    if (ReadAt(dbf::kCountOffset, b, 4)) {
        uint32_t count = Le32(b);
        bool locked = !lockFirst || LockRow(count + 1);
        if (!locked) {
            if (inUse) *inUse = true;
        } else {
            std::string data(rows, bytes);
            data += dbf::kEndOfFile;
            if (WriteAt(RowOffset(count + 1), data.data(), data.size()) && WriteDateAndCount(count + n)) {
                first = count + 1;
                count_ = written_ = count + n;
            } else if (lockFirst) {
                UnlockRow(count + 1);
            }
        }
    }
    locks::Unlock(fd_, locks::kAppend, 1);
    return first;
}

bool DbfFile::Flush() {
    if (pending_.empty()) return true;
    pending_ += dbf::kEndOfFile;
    bool ok = WriteAt(RowOffset(written_ + 1), pending_.data(), pending_.size()) && WriteDateAndCount(count_);
    pending_.pop_back();
    if (!ok) return false;
    written_ = count_;
    pending_.clear();
    return true;
}

bool DbfFile::Sync() {
    if (!Flush()) return false;
    return !writable_ || fdatasync(fd_) == 0;
}

bool DbfFile::Truncate(uint32_t count) {
    if (!writable_ || !Flush() || count > count_) return false;
    DropCache();
    Changed();
    uint64_t end = RowOffset(count + 1);
    char eof = dbf::kEndOfFile;
    if (!WriteDateAndCount(count)) return false;
    count_ = written_ = count;
    return ftruncate(fd_, end) == 0 && WriteAt(end, &eof, 1);
}

std::optional<uint32_t> DbfFile::Compact(const std::function<bool(const char* row)>& keep,
                                         const std::function<void(long, long)>& progress,
                                         const std::function<bool()>& beforeChange, bool* changed) {
    if (changed) *changed = false;
    if (!writable_ || !Flush()) return std::nullopt;
    DropCache();
    Changed();
    const uint32_t len = h_.recordLength;
    const uint32_t total = written_;
    const uint32_t blockRows = std::max<uint32_t>(1, kBlockBytes / len);
    // From the first row dropped on: the rows kept, then the rows dropped.
    std::string in, tail, dropped;
    uint32_t firstDropped = 0;
    for (uint32_t first = 1; first <= total; first += blockRows) {
        uint32_t rows = std::min(blockRows, total - first + 1);
        in.resize(size_t(rows) * len);
        if (!ReadAt(RowOffset(first), in.data(), in.size())) return std::nullopt;
        for (uint32_t i = 0; i < rows; ++i) {
            const char* row = in.data() + size_t(i) * len;
            if (!keep(row)) {
                if (firstDropped == 0) {
                    firstDropped = first + i;
                    tail.reserve(size_t(total - firstDropped + 1) * len);
                }
                dropped.append(row, len);
            } else if (firstDropped != 0) {
                tail.append(row, len);
            }
        }
        if (progress) progress(first + rows - 1, total);
    }
    if (firstDropped == 0) return total;
    const uint32_t count = firstDropped - 1 + uint32_t(tail.size() / len);
    if (beforeChange && !beforeChange()) return std::nullopt;
    tail += dropped;
    // One write, so that the file holds each row once at every moment.
    if (!WriteAt(RowOffset(firstDropped), tail.data(), tail.size())) return std::nullopt;
    if (changed) *changed = true;
    if (!Truncate(count)) return std::nullopt;
    return count;
}

bool DbfFile::ForEachBlock(const std::function<void(uint32_t, uint32_t, const char*)>& visit, unsigned threads) {
    if (!Flush()) return false;
    const uint32_t len = h_.recordLength;
    const uint32_t total = written_;
    const uint32_t blockRows = std::max<uint32_t>(1, kBulkBytes / len);
    // Rows [from, to], block by block.
    auto read = [&](uint32_t from, uint32_t to) {
        std::string in;
        for (uint32_t first = from; first <= to; first += blockRows) {
            uint32_t rows = std::min(blockRows, to - first + 1);
            in.resize(size_t(rows) * len);
            if (!ReadAt(RowOffset(first), in.data(), in.size())) return false;
            visit(first, rows, in.data());
        }
        return true;
    };
    const uint32_t blocks = total / blockRows + (total % blockRows ? 1 : 0);
    const uint32_t parts = std::min({std::max(threads, 1u), std::max(std::thread::hardware_concurrency(), 1u),
                                     std::max<uint32_t>(blocks / kBlocksPerThread, 1)});
    if (parts == 1) return read(1, total);
    // Each part a run of whole blocks; the first on this thread. A part
    // whose thread cannot be started is read here after the first.
    const uint32_t per = (blocks + parts - 1) / parts * blockRows;
    std::vector<char> ok(parts, 0);
    std::vector<std::exception_ptr> thrown(parts);
    auto part = [&](uint32_t p) {
        try {
            ok[p] = read(1 + p * per, std::min(total, (p + 1) * per));
        } catch (...) {
            thrown[p] = std::current_exception();
        }
    };
    // Room for every part first: once a thread runs, nothing may throw
    // past the joins below.
    std::vector<std::thread> helpers;
    std::vector<uint32_t> left;
    helpers.reserve(parts - 1);
    left.reserve(parts - 1);
    for (uint32_t p = 1; p < parts; ++p) {
        try {
            helpers.emplace_back(part, p);
        } catch (...) {
            left.push_back(p);  // not started (refused, or no memory for it)
        }
    }
    part(0);
    for (uint32_t p : left) part(p);
    for (std::thread& t : helpers) t.join();
    for (const std::exception_ptr& e : thrown)
        if (e) std::rethrow_exception(e);
    return std::all_of(ok.begin(), ok.end(), [](char k) { return k != 0; });
}

// A lock taken means others may have written just before it was granted.
bool DbfFile::LockRow(uint32_t recno) {
    Changed();
    return locks::TryLock(fd_, locks::RowOffset(recno), 1, locks::Kind::Write);
}

void DbfFile::UnlockRow(uint32_t recno) { locks::Unlock(fd_, locks::RowOffset(recno), 1); }

bool DbfFile::LockFile() {
    Changed();
    if (!locks::TryLock(fd_, locks::kFileStart, locks::kFileLength, locks::Kind::Write)) return false;
    // Others may have appended since the count was read here: what is done
    // under the lock (a pack, an index build) covers every row the file has.
    RefreshCount();
    cacheRows_ = 0;
    return true;
}

void DbfFile::UnlockFile() { locks::Unlock(fd_, locks::kFileStart, locks::kFileLength); }

}  // namespace rdd
