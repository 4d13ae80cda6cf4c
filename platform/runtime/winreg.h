#pragma once
// The registry as the platform keeps it, a stand-in held in the process:
// keys under a root, named by a path of "\"-separated parts (letter case
// aside), each with text values. It starts empty: no program has entered
// anything in it on this system.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_MORE_DATA = 234;

// Opens an existing key; ERROR_FILE_NOT_FOUND when there is none.
long RegOpenKey(HKEY root, std::string_view subKey, HKEY* key);
// Opens the key, making it (and the keys above it) when missing.
long RegCreateKey(HKEY root, std::string_view subKey, HKEY* key);
// Reads a value into `data`, at most `size` bytes with its ending zero
// counted; ERROR_MORE_DATA when it does not fit.
long RegQueryValueEx(HKEY key, std::string_view name, std::string* data, size_t size);
long RegSetValueEx(HKEY key, std::string_view name, std::string_view data);
long RegCloseKey(HKEY key);
// Removes a key with its values and the keys below it.
long RegDeleteKey(HKEY root, std::string_view subKey);

}  // namespace rt
