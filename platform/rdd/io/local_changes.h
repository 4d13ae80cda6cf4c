#pragma once
// What lets a shared reader trust a read of a moment ago: a count of the
// writes and locks of every table and index object of this process, and a
// coarse clock. A row block or an index header read within kFreshWindowMs,
// with the count unchanged since, is as current as an unlocked read can be:
// another program's change could as well have come a moment after the read.
#include <cstdint>

namespace rdd {

constexpr int kFreshWindowMs = 20;

void NoteLocalChange();
uint64_t LocalChanges();
int64_t CoarseNowMs();

}  // namespace rdd
