#include "rdd/ntx/ntx_walk.h"

namespace rdd::ntx {

bool WalkCheck::Step(const Entry& from, const Entry& to, bool forward, uint64_t tree) {
    if (!on_ || forward != forward_ || tree != tree_ || from.recno != last_.recno || from.key != last_.key) {
        on_ = true;
        forward_ = forward;
        tree_ = tree;
        NewRun(from);
    }
    const int c = to.key.compare(last_.key);  // an unsigned byte comparison, as the tree's order
    if (c != 0) {
        if ((c < 0) == forward) return on_ = false;
        NewRun(to);
        return true;
    }
    // The run's numbers, kept from its second entry on.
    if (run_.empty() && oneWay_) run_.push_back(last_.recno);
    if (oneWay_ && (forward ? to.recno > last_.recno : to.recno < last_.recno)) {
        run_.push_back(to.recno);
    } else {
        if (oneWay_) {
            met_.insert(run_.begin(), run_.end());
            oneWay_ = false;
        }
        if (!met_.insert(to.recno).second) return on_ = false;
    }
    last_.recno = to.recno;
    return true;
}

void WalkCheck::NewRun(const Entry& first) {
    last_ = first;
    run_.clear();
    if (!oneWay_) std::unordered_set<uint32_t>().swap(met_);  // its buckets too, which clear() would go through
    oneWay_ = true;
}

}  // namespace rdd::ntx
