#pragma once
// Small system services: rounding multiply-divide, beeps, system colours and
// screen metrics.
#include <cstdint>
#include <vector>

namespace win {

// a * b / c rounded half away from zero; -1 when c is 0 or the result does
// not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

constexpr uint32_t MB_OK = 0x00000000;
constexpr uint32_t MB_ICONEXCLAMATION = 0x00000030;
// Beeps are logged, not sounded; tests read the log.
bool MessageBeep(uint32_t type);
const std::vector<uint32_t>& BeepLog();
void ClearBeepLog();

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
uint32_t GetSysColor(int index);
void SetSysColor(int index, uint32_t colour);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

}  // namespace win
