#include "namedlock.h"

#include "tempfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace rt {

namespace {
constexpr size_t kLongestName = 180;  // well inside a file name's 255 bytes

std::string Folder() {
    const char* env = std::getenv("XDG_RUNTIME_DIR");
    if (env && *env && ::access(env, W_OK) == 0) {
        std::string f(env);
        return f.back() == '/' ? f : f + "/";
    }
    return GetTempPath();
}
}  // namespace

std::string NamedLockPath(std::string_view name) {
    std::string safe;
    for (unsigned char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (plain) {
            safe += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            safe += hex;
        }
    }
    if (safe.size() > kLongestName) {
        char digest[24];
        std::snprintf(digest, sizeof digest, "~%016zx", std::hash<std::string_view>{}(name));
        safe = safe.substr(0, kLongestName) + digest;
    }
    return Folder() + "qmutex-" + safe + ".lock";
}

bool CreateNamedLock(std::string_view name) {
    const std::string path = NamedLockPath(name);
    int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // An open-file-description lock: a second open of the file, in this
    // process or another, conflicts with it. The descriptor is never
    // closed, so the lock lasts as long as the process.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    int r;
    do r = ::fcntl(fd, F_OFD_SETLK, &fl);
    while (r == -1 && errno == EINTR);
    if (r == 0) return false;
    const bool held = errno == EAGAIN || errno == EACCES;
    ::close(fd);
    return held;
}

}  // namespace rt
