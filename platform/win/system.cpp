/*
 * Stands in for a few system services with in-process state. The beep log and colour table are
 * function-local statics, ready from their first use, while metrics are constants and MulDiv is
 * pure arithmetic.
 */
#include "win/system.h"

#include <map>

namespace win {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t p = int64_t(a) * b;
  bool negative = (p < 0) != (c < 0);
  uint64_t up = p < 0 ? uint64_t(-p) : uint64_t(p);
  uint64_t uc = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
  // Adding half the divisor before dividing rounds halves up in magnitude: 5 * 1 / 2 becomes (5 +
  // 1) / 2 = 3, and -5 gives -3 once the sign returns.
  uint64_t q = (up + uc / 2) / uc;
  if (q > (negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX))) return -1;
  return negative ? int32_t(-int64_t(q)) : int32_t(q);
}

namespace {
std::vector<uint32_t>& beeps() {
  static std::vector<uint32_t> log;
  return log;
}
std::map<int, uint32_t>& colours() {
  static std::map<int, uint32_t> c{{COLOR_WINDOW, 0x00FFFFFF}, {COLOR_WINDOWTEXT, 0x00000000}};
  return c;
}
}  // namespace

bool MessageBeep(uint32_t type) {
  beeps().push_back(type);
  return true;
}
const std::vector<uint32_t>& BeepLog() { return beeps(); }
void ClearBeepLog() { beeps().clear(); }

uint32_t GetSysColor(int index) {
  auto it = colours().find(index);
  return it == colours().end() ? 0x00C0C0C0 : it->second;
}
void SetSysColor(int index, uint32_t colour) { colours()[index] = colour; }

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return 1024;
    case SM_CYSCREEN: return 768;
    default: return 0;
  }
}

}  // namespace win
