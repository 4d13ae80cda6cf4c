#pragma once
// The temporary folder and temporary files as the platform gives them: the
// folder is $TMPDIR when this process can make files in it, else /tmp,
// ending in "/"; a temporary file is made new and empty, readable by its
// owner alone, with a unique name of a prefix (its first three characters),
// hexadecimal digits and ".TMP".
#include <string>
#include <string_view>

namespace rt {

// The temporary folder, absolute and ending in "/": $TMPDIR (a relative one
// taken from the current folder) when it is a folder this process can write
// into, whatever its length; otherwise /tmp. Never the current folder by a
// relative name.
std::string GetTempPath();

// With `unique` 0: creates a new empty file `folder` + prefix + hex digits +
// ".TMP" and gives its full name; "" when no file could be made (also for an
// empty folder: a temporary file is never made by a relative name). With any
// other `unique`: gives the name made of that number and creates nothing.
std::string GetTempFileName(std::string_view folder, std::string_view prefix, unsigned unique = 0);

// Makes the file `path` anew, as a temporary file is made (only when no file
// or link of that name exists, mode 0600, no link followed), and writes
// `text` into it whole. False when it could not: then the file it made is
// removed again and one that was there before is left alone.
bool WriteNewFile(std::string_view path, std::string_view text);

// Removes a file; false when it could not be removed.
bool DeleteFile(std::string_view path);

}  // namespace rt
