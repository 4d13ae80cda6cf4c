#pragma once
// Profile (INI) files as the platform keeps them: "[Section]" lines, then
// "Key=Value" lines; sections and keys match without regard to letter
// case; lines are ended by CR LF. A file name without a folder lies in the
// platform's Windows folder, which on Linux is $XDG_CONFIG_HOME/quennet
// (~/.config/quennet when that is not set).
#include <string>
#include <string_view>

namespace rt {

// Sets Key=Value in the section, adding the key or the section at need and
// keeping every other line. The file is replaced whole, never half written.
// False when the file cannot be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file);

// The key's value (blanks around it removed, one pair of enclosing quotes
// taken off), at most size - 1 characters; `fallback` when the file, the
// section or the key is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    size_t size, std::string_view file);

// The folder of profile files without a folder, ending in "/".
std::string WindowsFolder();
// The path a profile file name stands for.
std::string ProfilePath(std::string_view file);
// Test seam: a fixed Windows folder ("" = the usual one).
void SetWindowsFolderForTesting(std::string folder);

}  // namespace rt
