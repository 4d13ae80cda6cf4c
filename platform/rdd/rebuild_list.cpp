#include "rebuild_list.h"

#include "dbf_file.h"
#include "file_locks.h"
#include "name_match.h"
#include "same_file.h"
#include "rdd/io/write_hook.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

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
// The folder of `path` as a path of its own.
std::string FolderPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
// The table's file name, from its list's (".<table file>.rebuild").
std::string TableName(const std::string& list) {
    const std::string name = NameOf(list);
    constexpr size_t kEnd = sizeof(".rebuild") - 1;
    return name.size() > kEnd + 1 ? name.substr(1, name.size() - 1 - kEnd) : std::string();
}

// The folder `real` lies in, opened, when it is the table's: its entry of
// the table's name is the table file held open. -1 when it is not.
int OpenTablesFolder(const std::string& list, const struct stat& table, const std::string& real) {
    int fd = open(FolderPath(real).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat entry;
    if (fstatat(fd, TableName(list).c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(entry, table)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether `line` is one this engine writes: a file's name or whole path,
// without control characters or blanks at either end.
bool AsWritten(const std::string& line) {
    if (line.size() >= PATH_MAX || line.front() == ' ' || line.back() == ' ') return false;
    return std::none_of(line.begin(), line.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

// What a line not as written may still mean: without its control
// characters and the blanks at its ends.
std::string Stripped(const std::string& line) {
    std::string out;
    for (char c : line)
        if ((unsigned char)c >= 0x20 && c != 0x7f) out += c;
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Where `name` stands in `text`, letter case aside; npos when it does not.
size_t FindNoCase(const std::string& text, const std::string& name) {
    if (name.empty() || name.size() > text.size()) return std::string::npos;
    for (size_t at = 0; at + name.size() <= text.size(); ++at)
        if (SameNoCase(std::string_view(text).substr(at, name.size()), name)) return at;
    return std::string::npos;
}

// An index file as the lines of a list are matched against it.
struct Index {
    Index(const std::string& list, const struct stat& table, const std::string& path)
        : given(NameOf(path)), real(RealFile(path)), inFolder(InFolder(list, table, path)) {
        found = stat(path.c_str(), &st) == 0;
    }
    std::string given;  // its name as attached
    std::string real;   // its real file
    bool inFolder;
    struct stat st {};
    bool found = false;

    bool Is(const struct stat& other) const { return found && SameFile(other, st); }
    bool Called(const std::string& name) const { return SameNoCase(name, given) || SameNoCase(name, NameOf(real)); }
    // Whether `text` holds one of its names.
    bool HeldIn(const std::string& text) const {
        return FindNoCase(text, given) != std::string::npos || FindNoCase(text, NameOf(real)) != std::string::npos;
    }
    // Takes its names out of `text`; whether there were any.
    bool CutFrom(std::string& text) const {
        bool cut = false;
        for (const std::string& name : {given, NameOf(real)})
            for (size_t at; (at = FindNoCase(text, name)) != std::string::npos; cut = true) text.erase(at, name.size());
        return cut;
    }
};

// Whether `line` of a list in `folder` (open) may name `index`: it leads to that
// file from the folder; or, a line with a folder in it, its last part is
// the file's name; or, a bare name that leads to no file, it is the name
// of that file in the table's folder. A line this engine does not write
// may name each file whose name it holds.
bool Names(int folder, const std::string& line, const Index& index) {
    if (!AsWritten(line)) return index.HeldIn(Stripped(line));
    struct stat st;
    const bool leads = fstatat(folder, line.c_str(), &st, 0) == 0;
    if (leads && index.Is(st)) return true;
    if (line.find('/') != std::string::npos) return index.Called(NameOf(line));
    return !leads && index.inFolder && SameNoCase(line, NameOf(index.real));
}

// The folder the list lies in, which its lines lead from; -1 when it
// cannot be opened (then only whole paths lead anywhere).
int OpenFolder(const std::string& list) { return open(FolderPath(list).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

// The list opened to be read; -1 when there is none or what lies there is
// no plain file, with `unreadable` set when a file lies there that this
// process may not read. Whatever else lies at the list's name (a pipe, a
// device) is no list and is not waited on.
int OpenList(const std::string& list, bool* unreadable) {
    *unreadable = false;
    int fd = open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *unreadable = errno == EACCES || errno == EPERM || errno == EIO || errno == EMFILE || errno == ENFILE ||
                      errno == ENOMEM;
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Gives `each` the list's lines in turn, empty ones left out, reading the
// file to its end a block at a time (of a line longer than any file's name,
// its first kLineMax bytes); `each` answers false to stop. False when the
// file cannot be read.
bool ForEachLine(int fd, const std::function<bool(const std::string&)>& each) {
    constexpr size_t kLineMax = 1 << 16;
    std::string line;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        for (const char *at = buf, *end = buf + n; at < end;) {
            const char* stop = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            const char* upTo = stop ? stop : end;
            line.append(at, std::min(size_t(upTo - at), kLineMax - std::min(kLineMax, line.size())));
            at = upTo;
            if (!stop) break;
            ++at;
            if (!line.empty() && !each(line)) return true;
            line.clear();
        }
    }
    if (!line.empty()) each(line);
    return true;
}

Seam g_beforeOpen = nullptr;

}  // namespace

std::string ListFor(const std::string& table) {
    const std::string real = RealFile(table);
    return FolderOf(real) + "." + NameOf(real) + ".rebuild";
}

bool InFolder(const std::string& list, const struct stat& table, const std::string& index) {
    const int fd = OpenTablesFolder(list, table, RealFile(index));
    if (fd < 0) return false;
    close(fd);
    return true;
}

std::string LineFor(const std::string& list, const struct stat& table, const std::string& index) {
    const std::string real = RealFile(index);
    return InFolder(list, table, index) ? NameOf(real) : real;
}

Says Of(const std::string& list, const struct stat& table, const std::string& index) {
    // Asked at every attach: a plain open that finds nothing is all it costs.
    bool unreadable;
    const int fd = OpenList(list, &unreadable);
    if (fd < 0) return unreadable ? Says::Unreadable : Says::Nothing;
    const Index file(list, table, index);
    const int folder = OpenFolder(list);
    bool named = false;
    const bool read = ForEachLine(fd, [&](const std::string& line) { return !(named = Names(folder, line, file)); });
    close(fd);
    if (folder >= 0) close(folder);
    return named ? Says::Named : read ? Says::Nothing : Says::Unreadable;
}

bool Changeable(const std::string& list) {
    // Written over by a rename in its folder: the folder must let this
    // process make and rename files, and, where only owners may take
    // another's file away (a sticky folder), the list must be its own.
    const std::string folder = FolderPath(list);
    struct stat f, l;
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || stat(folder.c_str(), &f) != 0)
        return false;
    const uid_t me = geteuid();
    if (!(f.st_mode & S_ISVTX) || me == 0 || f.st_uid == me) return true;
    return lstat(list.c_str(), &l) == 0 && l.st_uid == me;
}

int OpenInFolder(const std::string& list, const struct stat& table, const std::string& index) {
    const std::string real = RealFile(index);
    const int folder = OpenTablesFolder(list, table, real);
    if (folder < 0) return -1;
    if (g_beforeOpen) g_beforeOpen();
    // Through the folder checked, and never through a link that took the
    // file's name meanwhile.
    const int fd = openat(folder, NameOf(real).c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    close(folder);
    return fd;
}

void SetBeforeOpen(Seam seam) { g_beforeOpen = seam; }

Hold::~Hold() { Take(-1); }

void Hold::Take(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
}

bool List(const std::string& list, const struct stat& table, const std::vector<std::string>& lines, Hold* hold) {
    // Written whole beside the list and put in its place by a rename, so
    // that a list is never found cut short. A new file is made each time:
    // whatever lay at its name (a link leading elsewhere) goes first.
    const std::string next = list + ".new";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    unlink(next.c_str());
    int fd = open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Whoever may use the table may read its list, whatever this
    // process's umask: the list takes the table's owner, or at least its
    // group, and its mode.
    struct stat made;
    if (fstat(fd, &made) == 0 && (made.st_uid != table.st_uid || made.st_gid != table.st_gid) &&
        fchown(fd, table.st_uid, table.st_gid) != 0)
        (void)!fchown(fd, uid_t(-1), table.st_gid);
    (void)!fchmod(fd, table.st_mode & 0666);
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

std::optional<std::vector<std::string>> Listed(const std::string& list) {
    bool unreadable;
    const int fd = OpenList(list, &unreadable);
    if (fd < 0) return unreadable ? std::nullopt : std::optional(std::vector<std::string>{});
    std::vector<std::string> lines;
    const bool read = ForEachLine(fd, [&](const std::string& line) {
        lines.push_back(line);
        return true;
    });
    close(fd);
    if (!read) return std::nullopt;
    return lines;
}

bool Held(const std::string& list) {
    int fd = open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = locks::WriteLocked(fd, 0, 0);
    close(fd);
    return held;
}

void DropUnfinished(const std::string& list) { unlink((list + ".new").c_str()); }

bool Unlist(const std::string& list, const struct stat& table, const std::vector<std::string>& rebuilt) {
    bool unreadable;
    const int fd = OpenList(list, &unreadable);
    if (fd < 0) return !unreadable;
    std::vector<Index> files;
    for (const std::string& path : rebuilt) files.emplace_back(list, table, path);
    const int folder = OpenFolder(list);
    std::vector<std::string> left;
    bool changed = false;
    const bool read = ForEachLine(fd, [&](const std::string& line) {
        if (AsWritten(line)) {
            const bool names = std::any_of(files.begin(), files.end(), [&](const Index& f) { return Names(folder, line, f); });
            if (!names) left.push_back(line);
            changed = changed || names;
            return true;
        }
        // A line not as written loses the names of the files rebuilt; what
        // is left stays while it may still name a file.
        std::string rest = Stripped(line);
        bool cut = false;
        for (const Index& f : files) cut = f.CutFrom(rest) || cut;
        if (!cut) left.push_back(line);
        else if (!NameOf(rest).empty()) left.push_back(rest);
        changed = changed || cut;
        return true;
    });
    close(fd);
    if (folder >= 0) close(folder);
    if (!read) return false;
    if (!changed) return true;
    if (!left.empty()) return List(list, table, left);
    const bool gone = unlink(list.c_str()) == 0 || errno == ENOENT;
    DropUnfinished(list);
    if (gone) SyncFolder(list);
    return gone;
}

}  // namespace rdd::rebuild
