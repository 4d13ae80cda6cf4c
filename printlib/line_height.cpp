// pwLineHeight: the height above and depth below the baseline of one
// line's stream bytes, from the fonts its font commands choose.
#include <algorithm>

#include "gdi/text.h"
#include "printlib/exports.h"
#include "printlib/fonts.h"
#include "printlib/host_data.h"
#include "printlib/stream_reader.h"
#include "win/system.h"

using namespace tresk;

// Keeps the largest ascent and depth over the line's font commands and packs them in one value,
// ascent in the low 16 bits: 120 and 30 give 0x001E0078.
extern "C" uint32_t pwLineHeight(void* record, const uint8_t* bytes, uint32_t length, int32_t measure) {
  Ctx ctx(record);
  if (!ctx) return 0;
  // The reader does not write; the bytes stay the host's.
  StreamReader in(const_cast<uint8_t*>(bytes), length);
  gdi::HDC printer = ctx.GetU(kPrinterDC);
  bool found = false, justifyOpen = false;
  int32_t ascent = 0, depth = 0;
  uint8_t b;
  while (in.Byte(&b)) {
    if (b != kEsc) continue;
    uint8_t code;
    if (!in.Byte(&code)) break;
    if (code != 3) {
      int args = ArgumentCount(code, justifyOpen);
      // The flip comes after ArgumentCount, which needs the state from before this code to know
      // how many bytes follow.
      if (code == 4) justifyOpen = !justifyOpen;
      if (!in.Skip(args)) break;
      continue;
    }
    uint16_t attribute, style, size;
    if (!in.Arg(&attribute) || !in.Arg(&style) || !in.Arg(&size)) break;
    // The three arguments are already read here, so skipping an unknown attribute leaves the
    // reader at the next command.
    if (!AttrRecord(ctx, attribute)) continue;
    int32_t s = size ? size : 120;
    found = true;
    if (measure) {
      // The metrics are those of the font selected in the printer context, so the selection must
      // come first.
      SelectReportFont(ctx, printer, attribute, style, s);
      gdi::TEXTMETRICA tm{};
      gdi::GetTextMetricsA(printer, &tm);
      ascent = std::max(ascent, tm.tmAscent);
      depth = std::max(depth, tm.tmDescent + tm.tmExternalLeading);
    } else {
      ascent = std::max(ascent, s);
    }
  }
  int32_t dpiY = ctx.Get(kDpiY);
  // Dots become 720ths of an inch: 100 dots at 600 dpi give 120.
  uint32_t high = measure ? uint32_t(win::MulDiv(depth, 720, dpiY)) & 0xFFFF : 0;
  uint32_t low = !found ? 120 : uint32_t(measure ? win::MulDiv(ascent, 720, dpiY) : ascent) & 0xFFFF;
  return low | (high << 16);
}
