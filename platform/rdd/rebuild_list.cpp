#include "rebuild_list.h"

#include "dbf_file.h"
#include "file_locks.h"
#include "name_match.h"
#include "rdd/io/write_hook.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// The folder part of `path` with its last "/"; the rest is its name.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// An index file as the lines of a list are matched against it.
struct Index {
    explicit Index(const std::string& path) : given(NameOf(path)), real(RealFile(path)) {
        found = stat(path.c_str(), &st) == 0;
    }
    std::string given;  // its name as attached
    std::string real;   // its real file
    struct stat st {};
    bool found = false;

    bool Is(const struct stat& other) const {
        return found && other.st_dev == st.st_dev && other.st_ino == st.st_ino;
    }
    bool Called(const std::string& name) const { return SameNoCase(name, given) || SameNoCase(name, NameOf(real)); }
};

// Whether `line` of a list in `folder` names `index`: the file it leads to
// from the folder is that index file; or, a line with a folder in it that
// leads to no file here, its last part is the index file's name.
bool Names(const std::string& folder, const std::string& line, const Index& index) {
    if (line.find('\0') != std::string::npos) return false;  // no file's name
    const bool bare = line.find('/') == std::string::npos;
    const std::string file = line.front() == '/' ? line : folder + line;
    struct stat st;
    if (stat(file.c_str(), &st) == 0) return index.Is(st);
    if (bare) return FolderOf(index.real) == folder && SameNoCase(line, NameOf(index.real));
    return index.Called(NameOf(line));
}

}  // namespace

std::string ListFor(const std::string& table) {
    const std::string real = RealFile(table);
    return FolderOf(real) + "." + NameOf(real) + ".rebuild";
}

std::string LineFor(const std::string& list, const std::string& index) {
    const std::string real = RealFile(index);
    return FolderOf(real) == FolderOf(list) ? NameOf(real) : real;
}

bool InFolder(const std::string& list, const std::string& index) {
    return FolderOf(RealFile(index)) == FolderOf(list);
}

bool Names(const std::string& list, const std::vector<std::string>& lines, const std::string& index) {
    const Index file(index);
    const std::string folder = FolderOf(list);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return Names(folder, l, file); });
}

Hold::~Hold() { Take(-1); }

void Hold::Take(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
}

bool List(const std::string& list, const std::vector<std::string>& lines, Hold* hold) {
    // Written whole beside the list and put in its place by a rename, so
    // that a list is never found cut short. A new file is made each time:
    // whatever lay at its name (a link leading elsewhere) goes first.
    const std::string next = list + ".new";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    unlink(next.c_str());
    int fd = open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Locked before it takes the list's name, so that nobody finds the
    // list of a running pack unheld.
    if (hold) locks::TryLock(fd, 0, 0, locks::Kind::Write);
    io::BeforeWrite();
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    ok = ok && rename(next.c_str(), list.c_str()) == 0;
    if (!ok) {
        close(fd);
        unlink(next.c_str());
        return false;
    }
    if (hold) hold->Take(fd);
    else close(fd);
    SyncFolder(list);
    return true;
}

namespace {

// The list's lines; `whole` tells whether it was read to its end.
std::optional<std::vector<std::string>> Read(const std::string& list, bool* whole) {
    // Asked at every attach: a plain open that finds nothing is all it
    // costs. Whatever else lies at the list's name (a pipe, a device) is no
    // list and is not waited on.
    int fd = open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; text.size() < kMaxBytes && (n = read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buf, size_t(n));
    }
    close(fd);
    *whole = text.size() < kMaxBytes;
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> Listed(const std::string& list) {
    bool whole;
    return Read(list, &whole);
}

bool Held(const std::string& list) {
    int fd = open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = locks::WriteLocked(fd, 0, 0);
    close(fd);
    return held;
}

void DropUnfinished(const std::string& list) { unlink((list + ".new").c_str()); }

void Unlist(const std::string& list, const std::vector<std::string>& rebuilt) {
    bool whole;
    auto listed = Read(list, &whole);
    if (!listed) return;
    std::vector<Index> files(rebuilt.begin(), rebuilt.end());
    const std::string folder = FolderOf(list);
    std::vector<std::string> left;
    for (const std::string& line : *listed)
        if (std::none_of(files.begin(), files.end(), [&](const Index& f) { return Names(folder, line, f); }))
            left.push_back(line);
    // A list that cannot be written shorter stays as it was: the indexes
    // on it are rebuilt once more. One longer than this engine reads is
    // none it wrote, and is left as it is.
    if (!whole) return;
    if (left.empty()) {
        unlink(list.c_str());
        DropUnfinished(list);
    } else if (left.size() < listed->size()) {
        List(list, left);
    }
}

}  // namespace rdd::rebuild
