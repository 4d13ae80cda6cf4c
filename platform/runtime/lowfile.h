#pragma once
// The runtime's low-level file open: a file opened with an open-mode word,
// its access in the low bits and its sharing in the next ones. The sharing
// is kept with the lock that table opens take, so such an open and the
// table server's opens of the same file respect each other.
#include <string_view>

namespace rt {

constexpr unsigned FO_READ = 0x00;
constexpr unsigned FO_WRITE = 0x01;
constexpr unsigned FO_READWRITE = 0x02;
constexpr unsigned FO_COMPAT = 0x00;
constexpr unsigned FO_EXCLUSIVE = 0x10;
constexpr unsigned FO_DENYWRITE = 0x20;
constexpr unsigned FO_DENYREAD = 0x30;
constexpr unsigned FO_DENYNONE = 0x40;
constexpr unsigned FO_SHARED = FO_DENYNONE;

// The byte whose lock records how a file is open: a read lock for a shared
// open, a write lock for an exclusive one (the table server's place).
constexpr long long kOpenLockOffset = 2000000001LL;

// A handle (0 or more), or -1 when the file cannot be opened in that mode
// (missing, no permission, or held by an open that the mode conflicts with).
// The handle is open for reading and writing where the file allows it, else
// with the access asked: exclusive and deny-write modes stand against any
// other open, shared ones against an exclusive open, whatever the access.
int FOpen(std::string_view file, unsigned mode = FO_READ);
bool FClose(int handle);

}  // namespace rt
