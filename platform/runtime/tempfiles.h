#pragma once
// The temporary folder and temporary files as the platform gives them: the
// folder is $TMPDIR (or /tmp), ending in "/"; a temporary file is made new
// and empty with a unique name of a prefix (its first three characters),
// hexadecimal digits and ".TMP".
#include <string>
#include <string_view>

namespace rt {

// The temporary folder, ending in "/"; at most size - 1 characters ("" when
// it does not fit).
std::string GetTempPath(size_t size = 1024);

// With `unique` 0: creates a new empty file `folder` + prefix + hex digits +
// ".TMP" and gives its full name; "" when no file could be made. With any
// other `unique`: gives the name made of that number and creates nothing.
std::string GetTempFileName(std::string_view folder, std::string_view prefix, unsigned unique = 0);

// Removes a file; false when it could not be removed.
bool DeleteFile(std::string_view path);

}  // namespace rt
