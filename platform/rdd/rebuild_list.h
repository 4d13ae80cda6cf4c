#pragma once
// The index files of a table that may no longer match its rows, listed in a
// file beside the table (".<table file>.rebuild", one index file a line);
// when a pack or a zap writes it and takes lines off, what a stop leaves,
// and how its lines are matched: SAVES.md, the one place for those rules.
// Attaching a listed file: server_rebuild.cpp.
//
// The table is known by its list's path and the table file as held open
// (`table`): the table's folder is the folder whose entry of the table's
// name is that file, so that whatever path leads to the folder (a link, a
// bind mount) is that folder. Files are the same by device and inode.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace rdd::rebuild {

// Where the list of the table at `table` lies (beside the real file,
// through symbolic links).
std::string ListFor(const std::string& table);

// The line that names index file `index` in the list.
std::string LineFor(const std::string& list, const struct stat& table, const std::string& index);
// Whether the real file of `index` lies in the table's folder.
bool InFolder(const std::string& list, const struct stat& table, const std::string& index);

// What the list says of an index file.
enum class Says {
    Nothing,     // no list, or none of its lines may name the file
    Named,       // a line may name it
    Unreadable,  // a list lies there that cannot be read: it may name any file
};
Says Of(const std::string& list, const struct stat& table, const std::string& index);
// Whether this process may take lines off the list: it can be written
// over in its folder.
bool Changeable(const std::string& list);

// For a rebuild: index file `index`, opened read-write through the table's
// folder, when its real file is a plain entry of that folder; -1 when it is
// not, or what lies at that name by the time it is opened is a link. What
// is opened is what was checked.
int OpenInFolder(const std::string& list, const struct stat& table, const std::string& index);

// For tests: called between the check of a listed index file and its open
// for the rebuild, so that a test can change what lies at its name there.
using Seam = void (*)();
void SetBeforeOpen(Seam seam);  // nullptr: none

// A list in the making held by its writer: while it is held, the pack or
// zap that wrote it is still running (a lock on the list file, which goes
// with the writer's process).
class Hold {
public:
    Hold() = default;
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    void Take(int fd);  // keeps `fd` open, holding its lock; lets go of an earlier one
private:
    int fd_ = -1;
};

// Lists `lines` at `list` (replacing what it lists) and puts the list on the
// disk, all before the rows change; false, with the list as it was, when it
// cannot be written. The list takes the table's owner (as far as this
// process may give it) and mode. With `hold`, the list stays held until
// `hold` goes.
bool List(const std::string& list, const struct stat& table, const std::vector<std::string>& lines,
          Hold* hold = nullptr);
// The list's lines; none when there is no list (or what lies there is not
// a plain file); nullopt when a list lies there that cannot be read.
std::optional<std::vector<std::string>> Listed(const std::string& list);
// Whether the writer of the list still holds it: a pack or a zap is running.
bool Held(const std::string& list);
// Removes what a listing stopped before it was in place left; only for
// the holder of the table's exclusive open or file lock, as List is.
void DropUnfinished(const std::string& list);
// Takes what names any of `rebuilt` off the list; the list goes when
// nothing is left on it. False when the list cannot be read or written, so
// that it may still name them.
bool Unlist(const std::string& list, const struct stat& table, const std::vector<std::string>& rebuilt);

}  // namespace rdd::rebuild
