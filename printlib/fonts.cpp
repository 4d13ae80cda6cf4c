// The report fonts and the measuring exports built on them.
#include "printlib/fonts.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/objects.h"
#include "gdi/text.h"
#include "printlib/exports.h"
#include "printlib/font_cache.h"
#include "printlib/host_data.h"
#include "printlib/units.h"
#include "win/system.h"

namespace tresk {
namespace {

constexpr uint32_t kAttrCharSet = 35;
constexpr uint32_t kAttrFaceName = 40;

// Fonts in use that the cache had no room for; deleted with the cache.
std::vector<gdi::HFONT>& uncached() {
  static std::vector<gdi::HFONT> fonts;
  return fonts;
}

// A symbol font of the given face name (compared over the 32 bytes a font
// record holds).
bool sameFace(const uint8_t* attr, const char* face) {
  return attr[kAttrCharSet] == gdi::SYMBOL_CHARSET &&
         std::strncmp(reinterpret_cast<const char*>(attr + kAttrFaceName), face, 32) == 0;
}

// Whether a preview font is close enough to what was asked.
bool acceptable(Ctx ctx, gdi::HDC dc, const gdi::LOGFONTA& asked, int32_t height) {
  gdi::TEXTMETRICA tm{};
  if (!gdi::GetTextMetricsA(dc, &tm)) return false;
  int32_t zoom = ctx.Get(kZoomMode);
  // The allowed height error in pixels grows with the zoom mode: in mode 0 a request for 20
  // accepts 19 to 21, in mode 1 it accepts 18 to 22.
  int32_t tolerance = zoom == 0 ? 1 : zoom == 1 ? 2 : 4;
  // Height less internal leading is the character height, the measure that a negative lfHeight
  // asks for. OEM fonts skip this test.
  if (tm.tmCharSet != gdi::OEM_CHARSET && std::abs(tm.tmHeight - tm.tmInternalLeading - height) > tolerance)
    return false;
  // An underline nobody asked for and a missing italic are refused; a missing underline or an
  // unrequested italic is let through.
  if (!asked.lfUnderline && tm.tmUnderlined) return false;
  if (asked.lfItalic && !tm.tmItalic) return false;
  if (zoom != 0 && ((asked.lfWeight == 0) != (tm.tmWeight == 0))) return false;
  return true;
}

}  // namespace

// Settles the attribute first, then tries the cache, and only on a miss builds, checks and stores
// a new font. Either way the font ends up selected on dc.
int32_t SelectReportFont(Ctx ctx, gdi::HDC dc, int32_t attribute, int32_t style, int32_t size) {
  const uint8_t* attr = AttrRecord(ctx, attribute);
  if (!attr) return pwDotWidth(ctx.record(), 10);
  bool preview = ctx.preview();
  gdi::HDC printer = ctx.GetU(kPrinterDC);
  // The replacement applies only when drawing on the preview context. Measuring on the printer
  // context during a preview keeps the original attribute, so measured widths match the printed
  // font.
  if (preview && attribute == ctx.Get(kSubstAttrFrom) && ctx.Get(kSubstAttrTo) >= 0 && dc == ctx.GetU(kPreviewDC)) {
    attribute = ctx.Get(kSubstAttrTo);
    attr = AttrRecord(ctx, attribute);
    if (!attr) return pwDotWidth(ctx.record(), 10);
  }
  // Built after the replacement, so both attributes share one entry. Outside preview the mode is
  // 0, because zoom plays no part there.
  FontKey key{dc, uint16_t(preview ? ctx.Get(kZoomMode) : 0), uint16_t(attribute), uint8_t(style), uint16_t(size)};
  uint16_t width = 0;
  if (!FindCachedFont(ctx, key, &width)) {
    // size is in 1/720 inch: 120 at 600 dots per inch gives 100 dots.
    int32_t height = win::MulDiv(size, ctx.Get(kDpiY), 720);
    gdi::LOGFONTA lf = AttrLogFont(attr);
    // Bold and italic need backing from the attribute and are otherwise ignored; underline and
    // strikeout depend on the style bits alone.
    if ((style & 1) && AttrBoldWeight(attr)) lf.lfWeight = AttrBoldWeight(attr);
    if ((style & 2) && AttrItalic(attr)) lf.lfItalic = 1;
    if (style & 4) lf.lfUnderline = 1;
    if (style & 8) lf.lfStrikeOut = 1;
    if (dc != printer) height = DotsToPreviewY(ctx, height);
    // A negative height asks for the character height without internal leading. Zero would let the
    // font mapper choose a default size, so it becomes -1.
    lf.lfHeight = height ? -height : -1;
    if (dc != printer) {
      lf.lfOutPrecision = gdi::OUT_DEFAULT_PRECIS;
      lf.lfClipPrecision = gdi::CLIP_DEFAULT_PRECIS;
      lf.lfQuality = gdi::DRAFT_QUALITY;
      if (ctx.Get(kZoomMode) == 0) {
        lf.lfWidth = lf.lfEscapement = lf.lfOrientation = 0;
        lf.lfStrikeOut = 0;
      }
    }
    gdi::HFONT font = 0;
    // Makes at most three attempts: the font as asked, then without a face name, then with the OEM
    // character set as well. The third is taken without a check, which ends the loop, and on the
    // printer or outside preview the first is.
    for (int fallback = 0;; ++fallback) {
      font = gdi::CreateFontIndirectA(&lf);
      if (!font) return 0;
      gdi::HGDIOBJ replaced = gdi::SelectObject(dc, font);
      if (!preview || dc == printer || fallback == 2 || acceptable(ctx, dc, lf, height)) break;
      // The previous font goes back first, so that the rejected one is no longer selected when it
      // is deleted.
      gdi::SelectObject(dc, replaced);
      gdi::DeleteObject(font);
      if (fallback == 0)
        lf.lfFaceName[0] = 0;
      else
        lf.lfCharSet = gdi::OEM_CHARSET;
    }
    gdi::TEXTMETRICA tm{};
    gdi::GetTextMetricsA(dc, &tm);
    width = uint16_t(tm.tmAveCharWidth);
    // The font now belongs either to the cache or to the uncached list, and FreeFontCache releases
    // both.
    if (!AddCachedFont(ctx, key, font, width)) uncached().push_back(font);
  }
  // In preview a font of zero average width does not become the record's current font, although it
  // stays selected and the result is still 1.
  if (width != 0 || !preview) {
    ctx.Set(kCurAttr, attribute);
    ctx.Set(kCurStyle, style);
    ctx.Set(kCurSize, size);
    ctx.SetU(kCurDC, dc);
  }
  return 1;
}

void FreeUncachedFonts(Ctx ctx) {
  gdi::HFONT stock = gdi::GetStockObject(gdi::SYSTEM_FONT);
  for (gdi::HFONT f : uncached()) {
    // The list does not say where a font was selected, so both contexts named in the record are
    // checked.
    for (Field dc : {kPreviewDC, kPrinterDC})
      if (gdi::GetCurrentObject(ctx.GetU(dc), gdi::OBJ_FONT) == f) gdi::SelectObject(ctx.GetU(dc), stock);
    gdi::DeleteObject(f);
  }
  uncached().clear();
}

uint8_t SpaceMarkOf(Ctx ctx, int32_t attribute) {
  const uint8_t* attr = AttrRecord(ctx, attribute);
  auto face = reinterpret_cast<const char*>(ctx.At(kSymbolFaceName));
  if (attr && sameFace(attr, face)) return 0xFA;
  // The blank character is a 16-bit field but Get reads four bytes; the mask keeps its low byte
  // and drops the neighbouring ones.
  return uint8_t(ctx.Get(kBlankChar) & 0xFF);
}

}  // namespace tresk

using namespace tresk;

extern "C" {

int32_t pwFindAtt(void* record, int32_t attribute, int32_t* style) {
  Ctx ctx(record);
  if (!ctx || !style) return 0;
  const uint8_t* attr = AttrRecord(ctx, attribute);
  if (!attr) return 0;
  // Splits off bold (1) and italic (2) from underline (4) and strikeout (8), which pass through.
  // Style 7 on an attribute with bold but no italic gives v = 3 and u = 4, so style becomes 4 and
  // the result is 0: bold is not kept alone.
  int32_t v = *style & 3, u = *style & 12;
  bool bold = AttrBoldWeight(attr) != 0, italic = AttrItalic(attr) != 0;
  if ((v == 1 && bold) || (v == 2 && italic) || (v == 3 && bold && italic)) {
    *style = u + v;
    return 1;
  }
  *style = u;
  return 0;
}

int32_t pwDotWidth(void* record, int32_t hundredths) {
  Ctx ctx(record);
  return ctx ? win::MulDiv(ctx.Get(kDpiX), hundredths & 0xFFFF, 100) : 0;
}

int32_t pwCharWidth(void* record, int32_t character, int32_t attribute, int32_t style, int32_t size) {
  Ctx ctx(record);
  if (!ctx) return 0;
  // Strips what the attribute cannot supply from the local style, so the cache is searched with
  // the style that will really be used.
  pwFindAtt(record, attribute, &style);
  gdi::HDC printer = ctx.GetU(kPrinterDC);
  SelectReportFont(ctx, printer, attribute, style, size);
  char c = char(character & 0xFF);
  gdi::SIZE extent{0, 0};
  gdi::GetTextExtentPoint32A(printer, &c, 1, &extent);
  return extent.cx;
}

int32_t pwFontHeight(void* record, int32_t attribute, int32_t style, int32_t size, int32_t measure) {
  Ctx ctx(record);
  if (!ctx) return 0;
  if (!measure) return size ? size : 120;
  pwFindAtt(record, attribute, &style);
  gdi::HDC printer = ctx.GetU(kPrinterDC);
  SelectReportFont(ctx, printer, attribute, style, size);
  gdi::TEXTMETRICA tm{};
  gdi::GetTextMetricsA(printer, &tm);
  // Turns dots back into 1/720 inch, the reverse of the conversion in SelectReportFont: 100 dots
  // at 600 dots per inch give 120.
  return win::MulDiv(tm.tmAscent + tm.tmDescent + tm.tmExternalLeading, 720, ctx.Get(kDpiY));
}

uint32_t pwSpaceDot(const void* table, const char* faceName, int32_t count, int32_t attribute) {
  if (!table || !faceName || attribute < 0 || attribute >= count) return 0xB7;
  auto* attr = static_cast<const uint8_t*>(table) + size_t(attribute) * kAttrSize;
  return sameFace(attr, faceName) ? 0xFA : 0xB7;
}

void pwClearFontCache(void* record) {
  Ctx ctx(record);
  if (!ctx) return;
  gdi::HDC dc = ctx.GetU(ctx.preview() ? kPreviewDC : kPrinterDC);
  // Resets the active context whatever font it holds, before the fonts themselves are deleted.
  if (dc) gdi::SelectObject(dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  FreeFontCache(ctx);
}

}  // extern "C"
