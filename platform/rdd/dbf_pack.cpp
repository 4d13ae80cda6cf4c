// Packing an exclusive table into a new file that replaces the old one.
#include "dbf_file.h"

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
    size_t done = 0;
    while (done < n) {
        ssize_t r = pwrite(fd, buf + done, n - done, offset + done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += r;
    }
    return true;
}

// The file a path names, through symbolic links, so that the new file goes
// beside the real one and the link stays a link.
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

}  // namespace

std::unique_ptr<DbfFile> DbfFile::PackBeside(const std::string& path,
                                             const std::function<bool(const char* row)>& keep,
                                             const std::function<void(long, long)>& progress,
                                             bool* ownerRefused) {
    if (ownerRefused) *ownerRefused = false;
    if (shared_ || !writable_ || !Flush()) return nullptr;
    // The new file takes the old one's owner, group and permissions, so a
    // table in a shared data folder stays its owner's whoever packs it.
    struct stat st;
    if (fstat(fd_, &st) != 0) return nullptr;
    const std::string target = RealFile(path);
    const size_t slash = target.rfind('/');
    std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".pack-XXXXXX";
    int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) return nullptr;
    auto fail = [&] {
        if (out >= 0) close(out);
        unlink(temp.c_str());
        return nullptr;
    };
    struct stat made;
    if (fstat(out, &made) != 0) return fail();
    if ((made.st_uid != st.st_uid || made.st_gid != st.st_gid) && fchown(out, st.st_uid, st.st_gid) != 0) {
        if (ownerRefused) *ownerRefused = errno == EPERM;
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
    if (!packed) return fail();
    if (rename(temp.c_str(), target.c_str()) != 0) return fail();
    SyncFolder(target);
    return packed;
}

}  // namespace rdd
