#include "rebuild_list.h"

#include "dbf_file.h"
#include "file_locks.h"
#include "name_match.h"
#include "same_file.h"
#include "rdd/io/write_hook.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_set>

namespace rdd::rebuild {

namespace {

// The lines a doubtful list is written with once an index has been rebuilt
// against it: it may name any index file but those written after it. No
// file's name or whole path is written so.
const std::string kAnyIndex = "//any index but these rebuilt since:";
const std::string kRebuilt = "//rebuilt ";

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

// Whether `text` could be a name or a whole path this engine writes: no
// control characters, no blanks at either end, shorter than a path.
bool Plain(const std::string& text) {
    if (text.empty() || text.size() >= PATH_MAX || text.front() == ' ' || text.back() == ' ') return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}
// A file's name alone, or a whole path (never two slashes at its head).
bool NameOrPath(const std::string& text) {
    if (!Plain(text)) return false;
    if (text.front() == '/') return text.size() > 1 && text[1] != '/';
    return text.find('/') == std::string::npos && text != "." && text != "..";
}

std::string Folded(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return name;
}

// The folder the list lies in, which its lines lead from: opened once a
// reading, its names, letter case aside, read when first asked for.
class Folder {
public:
    explicit Folder(const std::string& list) : path_(FolderPath(list)) {
        fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~Folder() {
        if (fd_ >= 0) close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Where `line` leads from the folder (a whole path from the root).
    bool Leads(const std::string& line, struct stat* st) const {
        return (fd_ >= 0 || line.front() == '/') && fstatat(fd_, line.c_str(), st, 0) == 0;
    }
    // Whether the folder holds `name`, letter case aside.
    bool Holds(const std::string& name) {
        if (!names_) {
            names_.emplace();
            if (DIR* d = fd_ >= 0 ? opendir(path_.c_str()) : nullptr) {
                while (dirent* e = readdir(d)) names_->insert(Folded(e->d_name));
                closedir(d);
            }
        }
        return names_->count(Folded(name)) != 0;
    }

private:
    std::string path_;
    int fd_ = -1;
    std::optional<std::unordered_set<std::string>> names_;
};

// A line of a list as read: what it says, and where it leads.
struct Line {
    enum Kind {
        Names,     // a file's name or whole path, of a file there is
        AnyIndex,  // kAnyIndex
        Rebuilt,   // kRebuilt and the line of a file rebuilt since
        Doubt,     // anything else: not as this engine writes lines
    } kind = Doubt;
    std::string text;  // a file's name or whole path (of Names and Rebuilt)
    bool leads = false;
    struct stat st {};
};

// What `raw` says, read in `folder`; `ended` when a line feed ended it.
// A name or path is trusted as written only when it leads to a file, or,
// letter case aside, names a file of the list's folder: the engine writes
// the names of files there are.
Line Read(Folder& folder, const std::string& raw, bool ended) {
    Line line;
    if (!ended) return line;
    if (raw == kAnyIndex) {
        line.kind = Line::AnyIndex;
        return line;
    }
    const bool rebuilt = raw.compare(0, kRebuilt.size(), kRebuilt) == 0;
    line.text = rebuilt ? raw.substr(kRebuilt.size()) : raw;
    if (!NameOrPath(line.text)) return line;
    // A bare name the folder does not hold leads nowhere: the file's
    // status is asked for only of names there are.
    const bool held = folder.Holds(NameOf(line.text));
    if (held || line.text.front() == '/') line.leads = folder.Leads(line.text, &line.st);
    if (rebuilt) line.kind = Line::Rebuilt;
    else if (line.leads || held) line.kind = Line::Names;
    return line;
}

// Whether a line naming a file may name `index`: it leads to that file
// from the folder; or, a line with a folder in it, its last part is the
// file's name; or, a bare name that leads to no file, it is the name of
// that file in the table's folder.
bool MayName(const Line& line, const Index& index) {
    if (line.leads && index.Is(line.st)) return true;
    if (line.text.find('/') != std::string::npos) return index.Called(NameOf(line.text));
    return !line.leads && index.inFolder && SameNoCase(line.text, NameOf(index.real));
}

Seam g_beforeOpen = nullptr;
int g_listOpenError = 0;

// The list opened to be read, or, with `error` set, why not: ENOENT when
// nothing lies at its name (no list), else whatever kept it from being
// opened as a plain file. What lies there that is no plain file (a folder,
// a pipe, a device) is not waited on.
int OpenList(const std::string& list, int* error) {
    *error = g_listOpenError;
    if (*error != 0) return -1;
    int fd = open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = EINVAL;
        close(fd);
        return -1;
    }
    return fd;
}

// Gives `each` the list's lines in turn, reading the file to its end a
// block at a time: each line with whether a line feed ended it; of a line
// longer than any path, only its first part, as not ended (no name of the
// engine's is that long). False when the file cannot be read.
bool ForEachLine(int fd, const std::function<void(const std::string&, bool)>& each) {
    constexpr size_t kLineMax = PATH_MAX + 64;
    std::string line;
    bool tooLong = false;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        for (const char *at = buf, *end = buf + n; at < end;) {
            const char* stop = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            const char* upTo = stop ? stop : end;
            const size_t room = kLineMax - std::min(kLineMax, line.size());
            tooLong = tooLong || size_t(upTo - at) > room;
            line.append(at, std::min(size_t(upTo - at), room));
            at = upTo;
            if (!stop) break;
            ++at;
            each(line, !tooLong);
            line.clear();
            tooLong = false;
        }
    }
    if (!line.empty() || tooLong) each(line, false);
    return true;
}

// A list as read: its lines of files, whether it is doubtful, and the
// files rebuilt against the doubt since.
struct Content {
    std::vector<Line> names;
    std::vector<Line> rebuilt;
    bool doubt = false;
    std::string text;         // the file as read, while short
    bool textWhole = true;
};

// The list read whole; nullopt when it cannot be. No list reads as empty
// and sound. A list without a line, or with a line not as written, or a
// line of files rebuilt without the line saying what for, is doubtful.
std::optional<Content> ReadList(const std::string& list) {
    int error;
    const int fd = OpenList(list, &error);
    if (fd < 0) return error == ENOENT ? std::optional(Content{}) : std::nullopt;
    Folder folder(list);
    Content content;
    std::unordered_set<std::string> named;
    bool any = false, lines = false, rebuilt = false;
    const bool read = ForEachLine(fd, [&](const std::string& raw, bool ended) {
        lines = true;
        if (content.textWhole && content.text.size() < (1u << 16)) content.text += raw + (ended ? "\n" : "");
        else content.textWhole = false;
        Line line = Read(folder, raw, ended);
        switch (line.kind) {
        case Line::Names:
            if (named.insert(line.text).second) content.names.push_back(std::move(line));
            break;
        case Line::AnyIndex: any = true; break;
        case Line::Rebuilt:
            rebuilt = true;
            if (line.leads) content.rebuilt.push_back(std::move(line));
            break;
        case Line::Doubt: content.doubt = true; break;
        }
    });
    close(fd);
    if (!read) return std::nullopt;
    content.doubt = content.doubt || any || !lines || (rebuilt && !any);
    if (!any) content.rebuilt.clear();
    return content;
}

// The text of `content` as written.
std::string TextOf(const Content& content) {
    std::string text;
    for (const Line& l : content.names) text += l.text + "\n";
    if (content.doubt) {
        text += kAnyIndex + "\n";
        for (const Line& l : content.rebuilt) text += kRebuilt + l.text + "\n";
    }
    return text;
}

// Writes `text` at `list` whole, beside it first and put in its place by a
// rename, so that a list is never found cut short; false, with the list
// as it was, when it cannot. A new file is made each time: whatever lay
// at its name (a link leading elsewhere) goes first.
bool Write(const std::string& list, const struct stat& table, const std::string& text, Hold* hold) {
    const std::string next = list + ".new";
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

}  // namespace

std::string ListFor(const std::string& table) {
    const std::string real = RealFile(table);
    return FolderOf(real) + "." + NameOf(real) + ".rebuild";
}

Index::Index(const std::string& list, const struct stat& table, const std::string& path)
    : given(NameOf(path)), real(RealFile(path)) {
    found = stat(path.c_str(), &st) == 0;
    const int folder = OpenTablesFolder(list, table, real);
    if (folder < 0) return;
    struct stat entry;
    inFolder = fstatat(folder, NameOf(real).c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(entry.st_mode) &&
               Is(entry);
    close(folder);
}

bool Index::Is(const struct stat& other) const { return found && SameFile(other, st); }

bool Index::Called(const std::string& name) const {
    return SameNoCase(name, given) || SameNoCase(name, NameOf(real));
}

std::string LineFor(const std::string& list, const struct stat& table, const std::string& index) {
    const Index file(list, table, index);
    return file.inFolder ? NameOf(file.real) : file.real;
}

bool Found(const std::string& list) {
    // Asked at every attach: a plain open that finds nothing is all it costs.
    int error;
    const int fd = OpenList(list, &error);
    if (fd >= 0) close(fd);
    return error != ENOENT;
}

Says Of(const std::string& list, const Index& index) {
    const auto content = ReadList(list);
    if (!content) return Says::Unreadable;
    const auto names = [&](const Line& l) { return MayName(l, index); };
    if (std::any_of(content->names.begin(), content->names.end(), names)) return Says::Named;
    // Of a doubtful list, only the very files rebuilt since are not named.
    const auto rebuilt = [&](const Line& l) { return index.Is(l.st); };
    const bool done = std::any_of(content->rebuilt.begin(), content->rebuilt.end(), rebuilt);
    return content->doubt && !done ? Says::Named : Says::Nothing;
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

int OpenInFolder(const std::string& list, const struct stat& table, const Index& index) {
    if (g_beforeOpen) g_beforeOpen();
    if (!index.inFolder) return -1;
    const int folder = OpenTablesFolder(list, table, index.real);
    if (folder < 0) return -1;
    // Through the folder checked, never through a link that took the
    // file's name meanwhile; and only the file checked: another that took
    // its name since (a hard link of another table's index) is not written.
    int fd = openat(folder, NameOf(index.real).c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    close(folder);
    struct stat opened;
    if (fd >= 0 && (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !index.Is(opened))) {
        close(fd);
        fd = -1;
    }
    return fd;
}

void SetBeforeOpen(Seam seam) { g_beforeOpen = seam; }
void SetListOpenError(int error) { g_listOpenError = error; }

Hold::~Hold() { Take(-1); }

void Hold::Take(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
}

bool Enlist(const std::string& list, const struct stat& table, const std::vector<std::string>& indexes, Hold* hold) {
    // What an earlier pack left listed stays listed, and a doubtful list
    // stays doubtful; a list that cannot be read is not written over.
    auto content = ReadList(list);
    if (!content) return false;
    for (const std::string& index : indexes) {
        Line line;
        line.kind = Line::Names;
        line.text = LineFor(list, table, index);
        if (std::none_of(content->names.begin(), content->names.end(),
                         [&](const Line& l) { return l.text == line.text; }))
            content->names.push_back(std::move(line));
    }
    return Write(list, table, TextOf(*content), hold);
}

bool Held(const std::string& list) {
    int fd = open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = locks::WriteLocked(fd, 0, 0);
    close(fd);
    return held;
}

void DropUnfinished(const std::string& list) { unlink((list + ".new").c_str()); }

bool Unlist(const std::string& list, const struct stat& table, const std::vector<Index>& rebuilt) {
    auto content = ReadList(list);
    if (!content) return false;
    if (content->names.empty() && !content->doubt) return true;  // no list
    std::erase_if(content->names, [&](const Line& l) {
        return std::any_of(rebuilt.begin(), rebuilt.end(), [&](const Index& f) { return MayName(l, f); });
    });
    // A doubtful list keeps its doubt, written down once, and the files
    // rebuilt against it, each by the line that leads to it.
    if (content->doubt) {
        for (const Index& f : rebuilt) {
            const bool written = std::any_of(content->rebuilt.begin(), content->rebuilt.end(),
                                             [&](const Line& l) { return f.Is(l.st); });
            if (written || !f.found) continue;
            Line line;
            line.kind = Line::Rebuilt;
            line.text = f.inFolder ? NameOf(f.real) : f.real;
            line.leads = true;
            line.st = f.st;
            content->rebuilt.push_back(std::move(line));
        }
    }
    const std::string text = TextOf(*content);
    if (content->textWhole && text == content->text) return true;
    if (!text.empty()) return Write(list, table, text, nullptr);
    const bool gone = unlink(list.c_str()) == 0 || errno == ENOENT;
    DropUnfinished(list);
    if (gone) SyncFolder(list);
    return gone;
}

}  // namespace rdd::rebuild
