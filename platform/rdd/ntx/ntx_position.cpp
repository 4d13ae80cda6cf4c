// Places in the tree without counting entries: a page of n items has n + 1
// children, and each child's share of the whole is its parent's share over
// n + 1. The answers are as even as the pages are full, which is what a
// scroll bar needs.
#include "rdd/ntx/ntx_tree.h"

#include <algorithm>
#include <cmath>

namespace rdd::ntx {

bool Tree::AtFraction(double fraction, Cursor& c) {
    c.frames.clear();
    double f = std::clamp(fraction, 0.0, 1.0);
    for (uint32_t offset = h_.root; offset != 0;) {
        Cursor::Frame* frame = Push(c, offset);
        if (!frame) return false;
        fmt::PageView v(*frame->page, h_);
        const int n = v.Count();
        if (v.Child(0) == 0) {
            frame->index = std::clamp(int(std::lround(f * (n - 1))), 0, std::max(n - 1, 0));
            return Settle(c);
        }
        const double scaled = f * (n + 1);
        frame->index = std::min(int(scaled), n);
        f = std::clamp(scaled - frame->index, 0.0, 1.0);
        offset = v.Child(frame->index);
    }
    return false;
}

double Tree::FractionOf(const Cursor& c) const {
    double at = 0, share = 1;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        const Cursor::Frame& f = c.frames[i];
        fmt::PageView v(*f.page, h_);
        const int n = v.Count();
        const bool last = i + 1 == c.frames.size();
        if (last && v.Child(0) == 0) return at + share * (n > 1 ? double(f.index) / (n - 1) : 0.0);
        // An item of a page above the leaves lies between its two children.
        if (last) return at + share * double(f.index + 1) / (n + 1);
        at += share * double(f.index) / (n + 1);
        share /= n + 1;
    }
    return at;
}

}  // namespace rdd::ntx
