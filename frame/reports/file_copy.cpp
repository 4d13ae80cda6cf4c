/*
 * Copies the source in blocks of 64 KB into a temporary file, then renames that over the target.
 * Once the temporary file exists, a failing step goes through one exit that removes it and returns
 * a sentence with the file name and the system's reason. Fd guards own the descriptors, so early
 * returns close them.
 */
#include "frame/reports/file_copy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace reports {
namespace {

std::string Reason(const std::string& file, const char* what, int error) {
    return std::filesystem::path(file).filename().string() + " could not be " + what + ": " + std::strerror(error);
}

// Closes a descriptor on every path.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The mode a newly created file gets: 0666 less the process's umask.
mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    // With umask 022 this gives 0644.
    return 0666 & ~mask;
}

}  // namespace

std::string CopyWhole(const std::string& from, const std::string& to) {
    Fd in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return Reason(from, "read", errno);

    const std::filesystem::path target(to);
    // For "out/a.dbf" the template is "out/.a.dbf.XXXXXX"; the same folder keeps the rename within
    // one file system.
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    Fd out{::mkostemp(temp.data(), O_CLOEXEC)};
    if (out.fd < 0) return Reason(to, "written", errno);

    auto fail = [&](const char* what, int error) {
        ::unlink(temp.c_str());
        return Reason(what[0] == 'r' ? from : to, what, error);
    };
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("read", errno);
        if (n == 0) break;
        if (!WriteAll(out.fd, buffer, size_t(n))) return fail("written", errno);
    }
    // mkostemp creates the file as 0600, so the usual mode is set before the rename.
    if (::fchmod(out.fd, NewFileMode()) != 0 || ::fsync(out.fd) != 0) return fail("written", errno);
    const int fd = out.fd;
    // The guard lets go first, so the checked close below is the only one.
    out.fd = -1;
    if (::close(fd) != 0) return fail("written", errno);
    if (::rename(temp.c_str(), to.c_str()) != 0) return fail("written", errno);
    return {};
}

}  // namespace reports
