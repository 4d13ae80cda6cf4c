/*
 * Runs each kind of table lock through one shared retry loop.
 */
#include "frame/locks.h"

#include "rdd/dbserver.h"

namespace frame {
namespace {
template <class Attempt>
bool Try(int tries, Attempt attempt) {
    // With tries at 2, a failure followed by a success makes two calls; with 0 the body is never
    // entered.
    for (int n = 1; n <= tries; ++n)
        if (attempt()) return true;
    return false;
}
}  // namespace

bool RECORDLOCK(rdd::DBSERVER& t, int tries) { return Try(tries, [&] { return t.RLock(); }); }
bool RECORDLOCKVERIFY(rdd::DBSERVER& t, int tries) { return Try(tries, [&] { return t.RLockVerify(); }); }
bool FILELOCK(rdd::DBSERVER& t, int tries) { return Try(tries, [&] { return t.FLock(); }); }

}  // namespace frame
