#include "rebuild_list.h"

#include "dbf_file.h"
#include "rdd/io/write_hook.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rdd::rebuild {

namespace {

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t r = write(fd, text.data() + done, text.size() - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += size_t(r);
    }
    return true;
}

}  // namespace

std::string ListFor(const std::string& table) {
    const std::string real = RealFile(table);
    const size_t slash = real.rfind('/');
    return real.substr(0, slash + 1) + "." + real.substr(slash + 1) + ".rebuild";
}

bool List(const std::string& list, const std::vector<std::string>& indexes) {
    // Written whole beside the list and put in its place by a rename, so
    // that a list is never found cut short.
    const std::string next = list + ".new";
    std::string text;
    for (const std::string& index : indexes) text += index + "\n";
    int fd = open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    io::BeforeWrite();
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok && rename(next.c_str(), list.c_str()) == 0;
    if (!ok) {
        unlink(next.c_str());
        return false;
    }
    SyncFolder(list);
    return true;
}

std::optional<std::vector<std::string>> Listed(const std::string& list) {
    // Asked at every open: a plain open that finds nothing is all it costs.
    int fd = open(list.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buf, size_t(n));
    }
    close(fd);
    std::vector<std::string> indexes;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) indexes.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return indexes;
}

void DropUnfinished(const std::string& list) { unlink((list + ".new").c_str()); }

void Unlist(const std::string& list, const std::vector<std::string>& rebuilt) {
    auto listed = Listed(list);
    if (!listed) return;
    std::vector<std::string> left;
    for (const std::string& index : *listed)
        if (std::find(rebuilt.begin(), rebuilt.end(), index) == rebuilt.end()) left.push_back(index);
    // A list that cannot be written shorter stays as it was: the indexes
    // on it are rebuilt once more.
    if (left.empty()) {
        unlink(list.c_str());
        DropUnfinished(list);
    } else if (left.size() < listed->size()) {
        List(list, left);
    }
}

}  // namespace rdd::rebuild
