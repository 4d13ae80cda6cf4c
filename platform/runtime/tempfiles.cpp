#include "tempfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace rt {

std::string GetTempPath(size_t size) {
    const char* env = std::getenv("TMPDIR");
    std::string folder = env && *env ? env : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder.size() < size ? folder : std::string();
}

namespace {
std::string NameOf(std::string_view folder, std::string_view prefix, unsigned unique) {
    std::string name(folder);
    if (!name.empty() && name.back() != '/') name += '/';
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", unique & 0xFFFFu);
    return name + std::string(prefix.substr(0, 3)) + hex + ".TMP";
}
}  // namespace

std::string GetTempFileName(std::string_view folder, std::string_view prefix, unsigned unique) {
    if (unique != 0) return NameOf(folder, prefix, unique);
    // Numbers are tried from a random start, as many as there are, until
    // one names no file yet; O_EXCL makes the file ours alone.
    static std::mt19937 random{std::random_device{}()};
    const unsigned start = random() & 0xFFFFu;
    for (unsigned n = 0; n < 0x10000u; ++n) {
        unsigned number = (start + n) & 0xFFFFu;
        if (number == 0) continue;
        std::string name = NameOf(folder, prefix, number);
        int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

bool DeleteFile(std::string_view path) { return ::unlink(std::string(path).c_str()) == 0; }

}  // namespace rt
