/*
 * Holds the rules that drawing and measuring a text stream share: how many arguments follow a
 * command code and where a run of text ends.
 */
#include "printlib/stream_reader.h"

namespace tresk {

int ArgumentCount(uint8_t code, bool justifyOpen) {
  switch (code) {
    case 1: case 8: case 10: case 13: case 14: case 15: case 16: return 1;
    case 3: case 12: return 3;
    case 7: return 2;
    case 4: return justifyOpen ? 0 : 1;
    default: return 0;
  }
}

uint32_t PrepareTextRun(uint8_t* run, uint32_t left, bool stopAtBlanks, uint8_t c) {
  if (left == 0) return 0;
  if (stopAtBlanks && (run[0] == ' ' || run[0] == c)) {
    run[0] = ' ';
    return 1;
  }
  uint32_t n = 0;
  for (; n < left && run[n] != 0 && run[n] != kEsc; ++n) {
    if (stopAtBlanks && run[n] == ' ') break;
    // Written into the stream itself, so a later pass over it meets plain spaces.
    if (run[n] == c) run[n] = ' ';
  }
  return n;
}

}  // namespace tresk
