/*
 * Builds fonts from their face tables and measures and draws single-byte text with them.
 * CreateFontIndirectA does the costly work once: it fixes the pixel size, the metrics, and a glyph
 * and whole-pixel width for each of the 256 byte values. Measuring and drawing read those same
 * tables from the font selected in the device context, so a measured extent matches the pen
 * movement of the drawn text. Both output functions go through drawText, which paints backgrounds
 * first, then glyphs, then underline and strikeout.
 */
#include "gdi/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstring>
#include <vector>

#include "gdi/dc_impl.h"
#include "gdi/font_face.h"
#include "gdi/objects_impl.h"

namespace gdi {
namespace {

// Glyphs up to this many pixels to the em are drawn from cairo's glyph cache.
constexpr int kLargestCachedGlyph = 256;

// Converts font units to the nearest whole pixel: 1000 units at 12 pixels to an em of 2048 units
// is 5.86, so 6.
int scaled(int units, int ppem, int unitsPerEm) { return int(std::lround(double(units) * ppem / unitsPerEm)); }

Font* fontOf(DC& dc) { return ObjectOf<Font>(dc.st.font); }

// Sums the stored widths without kerning. The cast to uint8_t matters where char is signed: bytes
// from 128 up would otherwise index before the table.
int extentOf(const Font& f, const char* text, int length) {
  int w = 0;
  for (int i = 0; i < length; ++i) w += f.widths[static_cast<uint8_t>(text[i])];
  return w;
}

// Encodes code points up to 0xFFFF in one to three bytes; 0x20AC, for example, becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t u) {
  if (u < 0x80) {
    out += char(u);
  } else if (u < 0x800) {
    out += char(0xC0 | (u >> 6));
    out += char(0x80 | (u & 0x3F));
  } else {
    out += char(0xE0 | (u >> 12));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
}

// Records the call as it was made: x and y are the caller's reference point, before alignment
// moves them, so a reader of the log needs the recorded alignment and width to find the left edge.
void logText(DC& dc, const Font& f, int x, int y, const RECT* clip, const char* text, int length, int width) {
  DrawCall c{DrawCall::Text};
  c.x = x;
  c.y = y;
  if (clip) {
    c.rect = *clip;
    c.clipped = true;
  }
  c.colour = dc.st.text;
  c.text.assign(text, size_t(length));
  c.width = width;
  // A face name that fills all 32 bytes has no terminator, so the length is bounded here.
  c.face.assign(f.lf.lfFaceName, strnlen(f.lf.lfFaceName, 32));
  c.height = f.lf.lfHeight;
  c.weight = f.lf.lfWeight;
  c.italic = f.lf.lfItalic;
  c.underline = f.lf.lfUnderline;
  c.strikeOut = f.lf.lfStrikeOut;
  c.align = dc.st.align;
  dc.log.push_back(std::move(c));
}

bool drawText(HDC h, int x, int y, uint32_t options, const RECT* rect, const char* text, int length) {
  DC* dc = DCOf(h);
  if (!dc || length < 0 || (length > 0 && !text)) return false;
  Font* f = fontOf(*dc);
  if (!f || !f->face) return false;
  // A context that cannot draw still counts as success, but the call is not logged either.
  if (!CanDraw(*dc)) return true;
  // Without a rectangle the clipping option has no effect.
  const RECT* clip = (options & ETO_CLIPPED) ? rect : nullptr;
  int width = extentOf(*f, text, length);
  if (dc->logging) logText(*dc, *f, x, y, clip, text, length, width);
  uint32_t align = dc->st.align;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so centring must be tested first and against its
  // whole mask. TA_BASELINE (24) contains TA_BOTTOM (8) in the same way below.
  if ((align & TA_CENTER) == TA_CENTER)
    x -= width / 2;
  else if (align & TA_RIGHT)
    x -= width;
  int baseline = (align & TA_BASELINE) == TA_BASELINE ? y
                 : (align & TA_BOTTOM)                 ? y - f->tm.tmDescent
                                                       : y + f->tm.tmAscent;
  Prepare(*dc);
  cairo_t* cr = dc->cr;
  // The clip, font face and size set from here on last only until the matching restore, so nothing
  // may return in between.
  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr);
  }
  if ((options & ETO_OPAQUE) && rect) FillPixels(*dc, rect->left, rect->top, rect->right, rect->bottom, dc->st.background);
  if (dc->st.bkMode == OPAQUE)
    FillPixels(*dc, x, baseline - f->tm.tmAscent, x + width, baseline + f->tm.tmDescent, dc->st.background);
  SetSource(*dc, dc->st.text);
  // Empty text skips the glyph arrays but still gets the ETO_OPAQUE rectangle painted above.
  if (length > 0) {
    std::vector<cairo_glyph_t> glyphs(static_cast<size_t>(length));
    double pen = x;
    for (int i = 0; i < length; ++i) {
      auto c = static_cast<uint8_t>(text[i]);
      glyphs[i] = {f->glyphs[c], pen, double(baseline)};
      // Advancing by the stored widths, not the face's fractional ones, makes the last glyph end
      // at x + width, where the background and underline end too.
      pen += f->widths[c];
    }
    cairo_set_font_face(cr, f->face->cairo);
    cairo_set_font_size(cr, f->ppem);
    // Printer contexts are left out so that their large text stays text and does not turn into
    // outlines.
    if (f->ppem > kLargestCachedGlyph && dc->type != DC::Printer) {
      // Large glyphs are filled as outlines: as cached images they would
      // take memory by the square of their size.
      cairo_glyph_path(cr, glyphs.data(), length);
      cairo_fill(cr);
    } else if (cairo_surface_has_show_text_glyphs(dc->surface)) {
      // Keep the text searchable in documents.
      std::string utf8;
      std::vector<cairo_text_cluster_t> clusters(static_cast<size_t>(length));
      for (int i = 0; i < length; ++i) {
        size_t before = utf8.size();
        appendUtf8(utf8, UnicodeOf(static_cast<uint8_t>(text[i])));
        // One cluster ties each glyph to its UTF-8 bytes, one to three of them. Cairo requires the
        // clusters to cover the whole string and all glyphs exactly.
        clusters[i] = {int(utf8.size() - before), 1};
      }
      cairo_show_text_glyphs(cr, utf8.data(), int(utf8.size()), glyphs.data(), length, clusters.data(), length,
                             cairo_text_cluster_flags_t(0));
    } else {
      cairo_show_glyphs(cr, glyphs.data(), length);
    }
  }
  // At small sizes the scaled thickness can round to 0, which would make the lines vanish.
  int thickness = std::max(1, f->underlineThickness);
  if (f->lf.lfUnderline) {
    // Positions count upwards from the baseline while y grows downwards, so a negative position
    // puts the line below the baseline.
    int top = baseline - f->underlinePos;
    FillPixels(*dc, x, top, x + width, top + thickness, dc->st.text);
  }
  if (f->lf.lfStrikeOut) {
    int top = baseline - f->strikePos;
    FillPixels(*dc, x, top, x + width, top + thickness, dc->st.text);
  }
  cairo_restore(cr);
  return true;
}

}  // namespace

// Picks a face by family, weight and slant, falls back to Liberation Sans, and answers 0 if that
// fails too. A weight of 0 means FW_NORMAL, and 600 or more asks for the bold face.
HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return 0;
  int weight = lf->lfWeight ? lf->lfWeight : FW_NORMAL;
  std::string family = FamilyFor(lf->lfFaceName, lf->lfPitchAndFamily, lf->lfCharSet);
  const FontFace* face = LoadFace(family, weight >= 600, lf->lfItalic != 0);
  if (!face) face = LoadFace("Liberation Sans", weight >= 600, lf->lfItalic != 0);
  if (!face) return 0;
  auto f = std::make_unique<Font>();
  // The request is kept unchanged, so a weight of 0 stays 0 here and in the text log, while
  // tmWeight reports 400.
  f->lf = *lf;
  f->face = face;
  int upem = face->unitsPerEm;
  int cell = face->winAscent + face->winDescent;
  if (cell <= 0) cell = upem;
  // A negative height is the em size itself; a positive one is the cell height and has to be
  // converted. With an em of 2048 and a cell of 2400 units, -15 gives 15 pixels and 15 gives 12.8,
  // so 13. Zero is treated as a cell of 16.
  int ppem = lf->lfHeight < 0   ? -lf->lfHeight
             : lf->lfHeight > 0 ? int(std::lround(double(lf->lfHeight) * upem / cell))
                                : int(std::lround(16.0 * upem / cell));
  if (ppem < 1) ppem = 1;
  f->ppem = ppem;
  TEXTMETRICA& tm = f->tm;
  tm.tmAscent = scaled(face->winAscent, ppem, upem);
  tm.tmDescent = scaled(face->winDescent, ppem, upem);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - ppem);
  // Only the part of the line gap that the Windows cell does not already cover counts. With a gap
  // of 150, a cell of 2400 and hhea values of 1900 and -400, the cell exceeds 2300 by 100, leaving
  // 50 units.
  int lineGap = face->hheaLineGap - (cell - (face->hheaAscent - face->hheaDescent));
  tm.tmExternalLeading = std::max(0, scaled(lineGap, ppem, upem));
  int widest = 0;
  for (int c = 0; c < 256; ++c) {
    FT_UInt glyph = FT_Get_Char_Index(face->ft, UnicodeOf(uint8_t(c)));
    FT_Fixed advance = 0;
    // Unscaled advances come in font units, so scaled() alone decides the rounding. A character
    // the face lacks has glyph index 0 and takes that glyph's width; a failed call leaves the
    // width at 0.
    FT_Get_Advance(face->ft, glyph, FT_LOAD_NO_SCALE, &advance);
    f->glyphs[c] = glyph;
    f->widths[c] = int16_t(scaled(int(advance), ppem, upem));
    widest = std::max(widest, int(f->widths[c]));
  }
  tm.tmAveCharWidth = face->avgCharWidth ? scaled(face->avgCharWidth, ppem, upem) : f->widths[uint8_t('x')];
  tm.tmMaxCharWidth = widest;
  tm.tmWeight = weight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 32;
  tm.tmLastChar = 255;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = lf->lfItalic ? 255 : 0;
  tm.tmUnderlined = lf->lfUnderline ? 255 : 0;
  tm.tmStruckOut = lf->lfStrikeOut ? 255 : 0;
  // The low bit is set for a variable-pitch face, the opposite of FIXED_PITCH in a font request.
  // The pitch comes from the face found, the family bits from the request.
  tm.tmPitchAndFamily = uint8_t((face->fixedPitch ? 0 : 1) | (lf->lfPitchAndFamily & 0xF0));
  // Any character set other than OEM or symbol is reported as ANSI, DEFAULT_CHARSET included.
  tm.tmCharSet = lf->lfCharSet == OEM_CHARSET || lf->lfCharSet == SYMBOL_CHARSET ? lf->lfCharSet : ANSI_CHARSET;
  f->underlinePos = scaled(face->underlinePosition, ppem, upem);
  f->underlineThickness = scaled(face->underlineThickness, ppem, upem);
  f->strikePos = scaled(face->strikeoutPosition, ppem, upem);
  // The handle table takes over the font; the face it points to is only borrowed and must outlive
  // it.
  return win::AddHandle(win::Kind::Font, std::move(f));
}

bool GetTextMetricsA(HDC h, TEXTMETRICA* metrics) {
  DC* dc = DCOf(h);
  Font* f = dc ? fontOf(*dc) : nullptr;
  if (!f || !metrics) return false;
  *metrics = f->tm;
  return true;
}

// The height is that of the whole cell whatever the text, so empty text, which may be null,
// measures 0 wide and tmHeight high.
bool GetTextExtentPoint32A(HDC h, const char* text, int length, SIZE* size) {
  DC* dc = DCOf(h);
  Font* f = dc ? fontOf(*dc) : nullptr;
  if (!f || !size || length < 0 || (length > 0 && !text)) return false;
  *size = {extentOf(*f, text, length), f->tm.tmHeight};
  return true;
}

bool TextOutA(HDC dc, int x, int y, const char* text, int length) {
  return drawText(dc, x, y, 0, nullptr, text, length);
}

bool ExtTextOutA(HDC dc, int x, int y, uint32_t options, const RECT* rect, const char* text, int length) {
  return drawText(dc, x, y, options, rect, text, length);
}

}  // namespace gdi
