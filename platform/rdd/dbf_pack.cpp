// Packing an exclusive table into a new file that replaces the old one, and
// removing the new file that a pack stopped half way left.
#include "dbf_file.h"

#include "same_file.h"

#include "rdd/io/write_hook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace rdd {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

bool WriteAll(int fd, uint64_t offset, const char* buf, size_t n) {
    io::BeforeWrite();
    size_t done = 0;
    while (done < n) {
        ssize_t r = pwrite(fd, buf + done, n - done, offset + done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += r;
    }
    return true;
}

// The new file of a pack goes beside the table under this name; only the
// holder of the table's exclusive open makes one.
std::string CopyOf(const std::string& target) {
    const size_t slash = target.rfind('/');
    return target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".pack";
}

}  // namespace

std::string PackCopyOf(const std::string& path) { return CopyOf(RealFile(path)); }

std::string RealFile(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : path;
}

void SyncFolder(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::unique_ptr<DbfFile> DbfFile::PackBeside(const std::string& path,
                                             const std::function<bool(const char* row)>& keep,
                                             const std::function<void(long, long)>& progress,
                                             PackStop* stop, const std::function<bool()>& beforeSwap) {
    if (stop) *stop = PackStop::None;
    if (shared_ || !writable_ || !Flush()) return nullptr;
    // The new file takes the old one's owner, group and permissions, so a
    // table in a shared data folder stays its owner's whoever packs it.
    struct stat st;
    if (fstat(fd_, &st) != 0) return nullptr;
    const std::string target = RealFile(path);
    const std::string temp = CopyOf(target);
    unlink(temp.c_str());  // left by a pack that was stopped
    int out = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        struct stat there;
        if (stop && errno == EEXIST && lstat(temp.c_str(), &there) == 0)
            *stop = S_ISDIR(there.st_mode) ? PackStop::FolderInTheWay : PackStop::FileInTheWay;
        return nullptr;
    }
    auto fail = [&] {
        if (out >= 0) close(out);
        unlink(temp.c_str());
        return nullptr;
    };
    struct stat made;
    if (fstat(out, &made) != 0) return fail();
    if ((made.st_uid != st.st_uid || made.st_gid != st.st_gid) && fchown(out, st.st_uid, st.st_gid) != 0) {
        if (stop && errno == EPERM) *stop = PackStop::Owner;
        return fail();
    }
    // After the owner: a change of owner drops the set-id bits.
    if (fchmod(out, st.st_mode & 07777) != 0) return fail();

    // The header as it is; its date and count are written once the rows are.
    const uint32_t len = h_.recordLength;
    std::string header(h_.headerLength, '\0');
    if (!ReadAt(0, header.data(), header.size())) return fail();
    const uint32_t total = written_;
    const uint32_t blockRows = std::max<uint32_t>(1, kBlockBytes / len);
    std::string in, kept;
    uint32_t count = 0;
    for (uint32_t first = 1; first <= total; first += blockRows) {
        const uint32_t rows = std::min(blockRows, total - first + 1);
        in.resize(size_t(rows) * len);
        if (!ReadAt(RowOffset(first), in.data(), in.size())) return fail();
        kept.clear();
        for (uint32_t i = 0; i < rows; ++i) {
            const char* row = in.data() + size_t(i) * len;
            if (keep(row)) kept.append(row, len);
        }
        if (!WriteAll(out, h_.headerLength + uint64_t(count) * len, kept.data(), kept.size())) return fail();
        count += kept.size() / len;
        if (progress) progress(first + rows - 1, total);
    }
    const std::string dateAndCount = dbf::DateAndCount(rt::Date::Today(), count);
    header.replace(dbf::kDateOffset, dateAndCount.size(), dateAndCount);
    const char eof = dbf::kEndOfFile;
    if (!WriteAll(out, 0, header.data(), header.size()) ||
        !WriteAll(out, h_.headerLength + uint64_t(count) * len, &eof, 1) || fsync(out) != 0)
        return fail();
    close(out);
    out = -1;

    // Opened (and so held exclusively) before it takes the old file's name:
    // nobody can open the packed table before this object holds it.
    OpenResult result;
    auto packed = Open(temp, false, false, &result);
    if (!packed || (beforeSwap && !beforeSwap())) return fail();
    if (rename(temp.c_str(), target.c_str()) != 0) return fail();
    SyncFolder(target);
    return packed;
}

void DbfFile::RemoveLeftCopy(const std::string& path) {
    if (!exclusive_ || !writable_) return;
    const std::string target = RealFile(path);
    struct stat named, held;
    // A file replaced since it was opened here leaves the copy to the one
    // who holds the table now.
    if (stat(target.c_str(), &named) == 0 && fstat(fd_, &held) == 0 && SameFile(named, held))
        unlink(CopyOf(target).c_str());
}

}  // namespace rdd
