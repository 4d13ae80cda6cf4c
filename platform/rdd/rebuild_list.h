#pragma once
// The index files of a table that may no longer match its rows, listed in a
// file beside the table (".<table file>.rebuild", one index file a line);
// when a pack or a zap writes it and takes lines off, and what a stop
// leaves: SAVES.md. Attaching a listed file: server_rebuild.cpp.
//
// A line names an index file in the table's own folder by its bare name, so
// that every workstation reads it alike, whatever path it takes to the
// folder; one elsewhere by its whole real path. Older lists name every file
// by the path the packing workstation took. Reading, a line names the file
// it leads to from the table's folder; a line with a folder in it that leads
// to no file here names any index file of its last part's name, so that an
// index is never taken for unlisted because its lister reached it by another
// path. Whatever a list says, only an index file that the table attaches and
// whose real file lies in the table's own folder is ever rebuilt for it.
#include <optional>
#include <string>
#include <vector>

namespace rdd::rebuild {

// Where the list of the table at `table` lies (beside the real file,
// through symbolic links).
std::string ListFor(const std::string& table);

// The line that names index file `index` in the list at `list`.
std::string LineFor(const std::string& list, const std::string& index);
// Whether the real file of `index` lies in the folder of the list.
bool InFolder(const std::string& list, const std::string& index);
// Whether any of `lines` of the list at `list` names index file `index`.
bool Names(const std::string& list, const std::vector<std::string>& lines, const std::string& index);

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
// cannot be written. With `hold`, the list stays held until `hold` goes.
bool List(const std::string& list, const std::vector<std::string>& lines, Hold* hold = nullptr);
// The list's lines; nullopt when there is no list (or what lies there is
// not a plain file). A list longer than any this engine writes is read only
// as far as kMaxBytes.
std::optional<std::vector<std::string>> Listed(const std::string& list);
constexpr size_t kMaxBytes = 1 << 20;
// Whether the writer of the list still holds it: a pack or a zap is running.
bool Held(const std::string& list);
// Removes what a listing stopped before it was in place left; only for
// the holder of the table's exclusive open or file lock, as List is.
void DropUnfinished(const std::string& list);
// Takes the lines that name any of `rebuilt` off the list; the list goes
// when nothing is left on it.
void Unlist(const std::string& list, const std::vector<std::string>& rebuilt);

}  // namespace rdd::rebuild
