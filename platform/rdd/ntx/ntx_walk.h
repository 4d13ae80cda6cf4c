#pragma once
// What a walk through an index in one direction has met, so that a tree
// that would lead it back to an entry it has passed (damage: an entry twice,
// a page reached from two places) is told from a sound one. In a sound tree
// a step never leads to a lower key (going backwards, a higher one), and
// among the entries of one key a walk meets none twice. The record numbers
// of one key rise in files of this engine, other writers keep them in the
// order they came. A step to another key costs one comparison; within a run
// of one key the run's numbers are kept, and looked up only once they have
// not kept going one way.
#include "rdd/ntx/ntx_index.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace rdd::ntx {

class WalkCheck {
public:
    // A step from `from` to `to`. Within a run of one key it goes on with
    // the walk when `from` is the entry its last step reached, in the same
    // direction, and `tree` (raised whenever the file may have changed) is
    // still what it was; else the run begins at `from`. False when `to`
    // lies behind `from`, or its key is `from`'s and the walk has met it
    // already: the walk is then over.
    bool Step(const Entry& from, const Entry& to, bool forward, uint64_t tree) {
        const int c = to.key.compare(from.key);  // an unsigned byte comparison, as the tree's order
        if (c == 0) return InRun(from, to, forward, tree);
        inRun_ = false;
        return (c > 0) == forward;
    }

private:
    bool InRun(const Entry& from, const Entry& to, bool forward, uint64_t tree);

    bool inRun_ = false;  // the last step stayed within runKey_
    bool forward_ = true;
    uint64_t tree_ = 0;
    std::string runKey_;
    uint32_t last_ = 0;   // the record number the last step reached
    // The run's record numbers met, while they keep going one way; all of
    // them in met_ once they have not.
    std::vector<uint32_t> run_;
    std::unordered_set<uint32_t> met_;
    bool oneWay_ = true;
};

}  // namespace rdd::ntx
