#pragma once
// The index files of a table that may no longer match its rows: listed in a
// file beside the table (".<table file>.rebuild", one index file's path a
// line) before a pack or a zap changes the rows, and taken off once rebuilt.
// A pack or zap stopped half way leaves them listed; the next open of the
// table by this engine rebuilds them before any of them is used, and refuses
// those it cannot (see server_rebuild.cpp).
#include <optional>
#include <string>
#include <vector>

namespace rdd::rebuild {

// Where the list of the table at `table` lies (beside the real file,
// through symbolic links).
std::string ListFor(const std::string& table);
// Lists `indexes` at `list` (replacing what it lists) and puts the list on
// the disk, all before the rows change; false, with the list as it was,
// when it cannot be written.
bool List(const std::string& list, const std::vector<std::string>& indexes);
// The listed index files; nullopt when there is no list.
std::optional<std::vector<std::string>> Listed(const std::string& list);
// Removes what a listing stopped before it was in place left; only for
// the holder of the table's exclusive open or file lock, as List is.
void DropUnfinished(const std::string& list);
// Takes `rebuilt` off the list; the list goes when nothing is left on it.
void Unlist(const std::string& list, const std::vector<std::string>& rebuilt);

}  // namespace rdd::rebuild
