#include "rdd/ntx/ntx_walk.h"

namespace rdd::ntx {

// A step to another entry of `from`'s key.
bool WalkCheck::InRun(const Entry& from, const Entry& to, bool forward, uint64_t tree) {
    if (!inRun_ || forward != forward_ || tree != tree_ || from.recno != last_ || from.key != runKey_) {
        inRun_ = true;
        forward_ = forward;
        tree_ = tree;
        runKey_ = from.key;
        run_.assign(1, from.recno);
        if (!oneWay_) std::unordered_set<uint32_t>().swap(met_);  // its buckets too, which clear() would go through
        oneWay_ = true;
        last_ = from.recno;
    }
    if (oneWay_ && (forward ? to.recno > last_ : to.recno < last_)) {
        run_.push_back(to.recno);
    } else {
        if (oneWay_) {
            met_.insert(run_.begin(), run_.end());
            oneWay_ = false;
        }
        if (!met_.insert(to.recno).second) return inRun_ = false;
    }
    last_ = to.recno;
    return true;
}

}  // namespace rdd::ntx
