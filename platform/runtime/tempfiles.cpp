#include "tempfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace rt {

namespace {

// A folder in which this process can make files.
bool WritableFolder(const std::string& folder) {
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string CurrentFolder() {
    std::string buf(256, '\0');
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
    buf.resize(buf.find('\0'));
    return buf;
}

// A new file of that name, ours alone: refused when any file or link of
// the name exists. -1 when it cannot be made (errno says why).
int CreateNew(const std::string& path) {
    return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::string NameOf(std::string_view folder, std::string_view prefix, unsigned unique) {
    std::string name(folder);
    if (!name.empty() && name.back() != '/') name += '/';
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", unique & 0xFFFFu);
    return name + std::string(prefix.substr(0, 3)) + hex + ".TMP";
}

}  // namespace

std::string GetTempPath() {
    const char* env = std::getenv("TMPDIR");
    std::string folder = env && *env ? env : "";
    if (!folder.empty() && folder.front() != '/') {
        const std::string cwd = CurrentFolder();
        folder = cwd.empty() ? std::string() : cwd + "/" + folder;
    }
    if (folder.empty() || !WritableFolder(folder)) folder = "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string GetTempFileName(std::string_view folder, std::string_view prefix, unsigned unique) {
    if (unique != 0) return NameOf(folder, prefix, unique);
    if (folder.empty()) return {};
    // Numbers are tried from a random start, as many as there are, until
    // one names no file yet.
    static std::mt19937 random{std::random_device{}()};
    const unsigned start = random() & 0xFFFFu;
    for (unsigned n = 0; n < 0x10000u; ++n) {
        unsigned number = (start + n) & 0xFFFFu;
        if (number == 0) continue;
        std::string name = NameOf(folder, prefix, number);
        int fd = CreateNew(name);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

bool WriteNewFile(std::string_view path, std::string_view text) {
    const std::string name(path);
    const int fd = CreateNew(name);
    if (fd < 0) return false;
    bool written = true;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) done += size_t(n);
        else written = n < 0 && errno == EINTR;
    }
    written = ::close(fd) == 0 && written;
    if (!written) ::unlink(name.c_str());
    return written;
}

bool DeleteFile(std::string_view path) { return ::unlink(std::string(path).c_str()) == 0; }

}  // namespace rt
