#pragma once
// The index files of a table that may no longer match its rows, listed in a
// file beside the table (".<table file>.rebuild", one index file a line);
// when a pack or a zap writes it and takes lines off, what a stop leaves,
// which lines are trusted and what a doubtful list names: SAVES.md, the one
// place for those rules. Attaching a listed file: server_rebuild.cpp.
//
// The table is known by its list's path and the table file as held open
// (`table`): the table's folder is the folder whose entry of the table's
// name is that file, so that whatever path leads to the folder (a link, a
// bind mount) is that folder. Files are the same by device and inode.
#include <sys/stat.h>

#include <string>
#include <vector>

namespace rdd::rebuild {

// Where the list of the table at `table` lies (beside the real file,
// through symbolic links).
std::string ListFor(const std::string& table);

// The line that names index file `index` in the list.
std::string LineFor(const std::string& list, const struct stat& table, const std::string& index);

// An index file as the list is matched against it, checked once: the name
// it is attached by, its real file, and the file that lay there then (by
// device and inode). A rebuild for it writes that file or none.
struct Index {
    Index(const std::string& list, const struct stat& table, const std::string& path);
    std::string given;      // its name as attached
    std::string real;       // its real file
    struct stat st {};      // the file found there
    bool found = false;
    bool inFolder = false;  // its real file is that file, an entry of the table's folder

    bool Is(const struct stat& other) const;
    bool Called(const std::string& name) const;  // its name or its real file's, letter case aside
};

// Whether anything lies at the list's name: only "no such file" means no
// list.
bool Found(const std::string& list);
// What the list says of an index file.
enum class Says {
    Nothing,     // no list, or the list is sound and none of its lines may name the file
    Named,       // a line may name it, or the list is doubtful and it was not rebuilt since
    Unreadable,  // something lies at the list's name that cannot be read as a list: it may name any file
};
Says Of(const std::string& list, const Index& index);
// Whether this process may take lines off the list: it can be written
// over in its folder.
bool Changeable(const std::string& list);

// For a rebuild: `index`, opened read-write through the table's folder,
// when it lies in that folder and the file opened is the file checked;
// -1 when it is not (a link or another file took its name since).
int OpenInFolder(const std::string& list, const struct stat& table, const Index& index);

// For tests: called between the check of a listed index file and its open
// for the rebuild, so that a test can change what lies at its name there.
using Seam = void (*)();
void SetBeforeOpen(Seam seam);  // nullptr: none
// For tests: the error each open of a list meets instead of opening it, as
// a network share may answer (0: none).
void SetListOpenError(int error);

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

// Lists index files `indexes` at `list` besides what it lists already,
// and puts the list on the disk, all before the rows change; false, with
// the list as it was, when it cannot be read or written. A doubtful list
// stays doubtful. The list takes the table's owner (as far as this process
// may give it) and mode. With `hold`, the list stays held until `hold` goes.
bool Enlist(const std::string& list, const struct stat& table, const std::vector<std::string>& indexes,
            Hold* hold = nullptr);
// Whether the writer of the list still holds it: a pack or a zap is running.
bool Held(const std::string& list);
// Removes what a listing stopped before it was in place left; only for
// the holder of the table's exclusive open or file lock, as Enlist is.
void DropUnfinished(const std::string& list);
// Takes what names any of `rebuilt` off the list, and of a doubtful list
// writes them down as rebuilt since; the list goes when nothing is left on
// it. False when the list cannot be read or written, so that it may still
// name them.
bool Unlist(const std::string& list, const struct stat& table, const std::vector<Index>& rebuilt);

}  // namespace rdd::rebuild
