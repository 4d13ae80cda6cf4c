#pragma once
// Named single-instance locks, the platform's named mutexes: a name maps to
// a lock file in the user's runtime folder ($XDG_RUNTIME_DIR, else the
// temporary folder). Taking the lock holds it for the life of the process.
#include <string>
#include <string_view>

namespace rt {

// Takes the lock of `name`; true when another holder (another process, or
// an earlier call of this process) has it already. The lock that this call
// opened stays held until the process ends.
bool CreateNamedLock(std::string_view name);

// The lock file of a name: every character but letters, digits, "-" and "_"
// is written as "%" and two hex digits, so no name can reach another folder
// and two names never share a file. A very long name ends in a digest.
std::string NamedLockPath(std::string_view name);

}  // namespace rt
