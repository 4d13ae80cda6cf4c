#pragma once
// Lock retries: that many attempts in a row (2 when not given), no pause,
// no message; true at the first success. A count of 0 or less tries nothing.
namespace rdd {
class DBSERVER;
}

namespace frame {

bool RECORDLOCK(rdd::DBSERVER& table, int tries = 2);        // RLock of the current row
bool RECORDLOCKVERIFY(rdd::DBSERVER& table, int tries = 2);  // RLockVerify
bool FILELOCK(rdd::DBSERVER& table, int tries = 2);          // FLock

}  // namespace frame
