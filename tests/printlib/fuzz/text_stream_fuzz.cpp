// libFuzzer target: the text-stream interpreter and the line measure on
// arbitrary bytes. The first byte chooses printing or preview and a few
// context settings; the rest is the page's text stream.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "gdi/types.h"
#include "printlib/context.h"
#include "printlib/exports.h"
#include "win/address.h"
#include "win/memory.h"

using namespace tresk;

namespace {

// Tables and a preview bitmap shared by all inputs. The library reaches attrs and zoom through
// registered tokens, so neither may move or be resized after the constructor.
struct Host {
  std::vector<uint8_t> attrs = std::vector<uint8_t>(3 * 95, 0);
  uint32_t attrToken = 0;
  int32_t zoom[4] = {1100, 850, 13, 17};
  uint32_t zoomToken = 0;
  gdi::HDC preview = 0;

  Host() {
    const char* faces[] = {"Arial", "Courier New", "Wingdings"};
    for (int i = 0; i < 3; ++i) {
      uint8_t* rec = attrs.data() + i * 95;
      int32_t bold = 700, italic = 1;
      // Bytes 4 and 8 of a record say which bold weight and italic variant it offers; the LOGFONTA
      // follows at 12.
      std::memcpy(rec + 4, &bold, 4);
      std::memcpy(rec + 8, &italic, 4);
      gdi::LOGFONTA lf{};
      lf.lfHeight = -10;
      lf.lfWeight = 400;
      lf.lfCharSet = i == 2 ? gdi::SYMBOL_CHARSET : gdi::ANSI_CHARSET;
      std::strncpy(lf.lfFaceName, faces[i], 31);
      std::memcpy(rec + 12, &lf, sizeof lf);
    }
    attrToken = win::RegisterAddress(attrs.data(), attrs.size());
    zoomToken = win::RegisterAddress(zoom, sizeof zoom);
    preview = gdi::CreateImageDC(300, 380);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept, so the addresses are registered once per process.
  static Host host;
  if (size < 1) return 0;
  uint8_t flags = data[0];
  std::vector<uint8_t> record(kContextSize, 0);
  Ctx ctx(record.data());
  // Bit 0 is preview, bits 1 and 2 the zoom mode, and bits 3, 4 and 5 switch back steps, system
  // colours and attribute substitution. For example, 0x23 means preview, zoom mode 1 and attribute
  // 0 replaced by 1.
  bool preview = flags & 1;
  ctx.Set(kPreview, preview);
  ctx.Set(kZoomMode, (flags >> 1) & 3);
  ctx.SetU(kZoomInfo, host.zoomToken);
  ctx.Set(kAllowBackStep, (flags >> 3) & 1);
  ctx.Set(kSystemColours, (flags >> 4) & 1);
  ctx.Set(kSubstAttrFrom, 0);
  ctx.Set(kSubstAttrTo, (flags >> 5) & 1 ? 1 : -1);
  ctx.Set(kBlankChar, '~');
  std::memcpy(record.data() + kSymbolFaceName, "Wingdings", 9);
  ctx.Set(kUnitsPerInchX, 1440);
  ctx.Set(kUnitsPerInchY, 1440);
  ctx.Set(kDpiX, 300);
  ctx.Set(kDpiY, 300);
  ctx.Set(kPageWidthDots, 2550);
  ctx.Set(kPageHeightDots, 3300);
  ctx.Set(kRecordMarkers, 1);
  ctx.SetU(kAttrTable, host.attrToken);
  ctx.Set(kAttrCount, 3);
  ctx.SetU(kPreviewDC, host.preview);
  int32_t rect[4] = {10, 10, 290, 370};
  std::memcpy(record.data() + kPreviewRect, rect, sizeof rect);
  ctx.Set(kPreviewOriginX, 10);
  gdi::HDC printer = gdi::CreateImageDC(255, 330, 300);
  ctx.SetU(kPrinterDC, printer);
  if (!pwInit(record.data(), 0, 0, 0, 0)) return 0;
  // An input of one byte gives an empty text stream, which is still recorded and played.
  const uint8_t* text = data + 1;
  uint32_t length = uint32_t(size - 1);
  pwRecordLine(record.data(), text, length);
  pwPlayBackPage(record.data(), nullptr);
  // The same bytes are measured with fonts and then by size alone, so both ways of the line
  // measure see them.
  pwLineHeight(record.data(), text, length, 1);
  pwLineHeight(record.data(), text, length, 0);
  pwReset(record.data(), -1);
  return 0;
}
