#pragma once
// Copying a file whole so that the copy exists only once it is complete:
// the bytes go to a temporary file beside the target, reach the disk, and
// the temporary file is then renamed to the target (replacing a file of
// that name). A failed copy leaves the target as it was and no temporary
// file behind.
#include <string>

namespace reports {

// "" when the copy was made, else why not ("<file> could not be read: <reason>").
std::string CopyWhole(const std::string& from, const std::string& to);

}  // namespace reports
