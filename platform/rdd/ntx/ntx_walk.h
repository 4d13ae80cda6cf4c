#pragma once
// What a walk through an index in one direction has met, so that a tree
// that would lead it back to an entry it has passed (damage: an entry twice,
// a page reached from two places) is told from a sound one. In a sound tree
// the keys a walk meets never fall (going backwards, never rise), and among
// entries of one key no entry comes twice. The record numbers of one key
// rise in files of this engine, other writers keep them in the order they
// came: a run whose numbers keep rising costs one comparison a step, and
// only a run that falls somewhere has its numbers looked up.
#include "rdd/ntx/ntx_index.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace rdd::ntx {

class WalkCheck {
public:
    // A step from `from` to `to`. It goes on with the walk when `from` is
    // the entry its last step reached, in the same direction, and `tree`
    // (raised whenever the file may have changed) is still what it was;
    // else a new walk begins at `from`. False when `to` lies behind
    // `from`, or its key is `from`'s and the walk has met it already: the
    // walk is then over.
    bool Step(const Entry& from, const Entry& to, bool forward, uint64_t tree);

private:
    void NewRun(const Entry& first);

    bool on_ = false;
    bool forward_ = true;
    uint64_t tree_ = 0;
    Entry last_;                      // the entry the last step reached
    // The record numbers met of last_'s key (once it has two), while they
    // keep going one way; all of them in met_ once they have not.
    std::vector<uint32_t> run_;
    std::unordered_set<uint32_t> met_;
    bool oneWay_ = true;
};

}  // namespace rdd::ntx
