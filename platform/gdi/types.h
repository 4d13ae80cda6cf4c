/*
 * Gives the drawing code the Win32 names it needs for handles, colours, records and constants,
 * without the Windows headers. The handle names are all aliases of one type, so the compiler does
 * not notice a pen passed as a brush; telling them apart is left to run time. The constants keep
 * their Win32 values, and several are bit masks that overlap, which decides how they have to be
 * tested.
 */
#pragma once
// Handles, records and constants of the drawing layer.
#include <cstdint>

#include "win/handles.h"
#include "win/window.h"

namespace gdi {

using win::Handle;
using win::RECT;
using HDC = Handle;
using HGDIOBJ = Handle;
using HFONT = Handle;
using HPEN = Handle;
using HBRUSH = Handle;
using HRGN = Handle;
using HBITMAP = Handle;
using HPALETTE = Handle;
using HENHMETAFILE = Handle;
using COLORREF = uint32_t;

// Red sits in the lowest byte and blue in the third: RGB(255, 128, 0) is 0x000080FF. The top byte
// stays 0.
constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }
constexpr uint8_t GetRValue(COLORREF c) { return c & 0xFF; }
constexpr uint8_t GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr uint8_t GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }
// Its top byte is set, so it can't be mistaken for a colour made by RGB.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct POINT {
  int32_t x, y;
};
struct SIZE {
  int32_t cx, cy;
};

// Same 60-byte layout as the font records that reports carry.
struct LOGFONTA {
  // The sign selects the meaning in CreateFontIndirectA: negative is the em size in pixels,
  // positive the cell height, 0 a default size.
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  // Not terminated when the name takes all 32 bytes, so read it with a bound.
  char lfFaceName[32];
};
// Five 4-byte fields, eight single bytes and the 32-byte name make 60 with no padding; a field
// added or widened would break the match with stored records.
static_assert(sizeof(LOGFONTA) == 60);

struct TEXTMETRICA {
  // The sum of tmAscent and tmDescent, each rounded first, so it can differ by a pixel from the
  // cell height asked for.
  int32_t tmHeight;
  int32_t tmAscent;
  int32_t tmDescent;
  // The part of the cell height beyond the em size, never below 0.
  int32_t tmInternalLeading;
  int32_t tmExternalLeading;
  int32_t tmAveCharWidth;
  int32_t tmMaxCharWidth;
  int32_t tmWeight;
  int32_t tmOverhang;
  int32_t tmDigitizedAspectX;
  int32_t tmDigitizedAspectY;
  uint8_t tmFirstChar;
  uint8_t tmLastChar;
  uint8_t tmDefaultChar;
  uint8_t tmBreakChar;
  uint8_t tmItalic;
  uint8_t tmUnderlined;
  uint8_t tmStruckOut;
  // Here a set low bit means variable pitch, unlike FIXED_PITCH in LOGFONTA. The family is in the
  // upper four bits.
  uint8_t tmPitchAndFamily;
  uint8_t tmCharSet;
};

// Character sets, precisions, qualities, pitch and family.
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2;
constexpr uint8_t OEM_CHARSET = 255;
constexpr uint8_t OUT_DEFAULT_PRECIS = 0;
constexpr uint8_t CLIP_DEFAULT_PRECIS = 0;
constexpr uint8_t DRAFT_QUALITY = 1;
// The pitch uses the low bits and the family the high four, so the two combine with |:
// VARIABLE_PITCH with FF_SWISS is 0x22.
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;
constexpr uint8_t FF_ROMAN = 0x10;
constexpr uint8_t FF_SWISS = 0x20;
constexpr uint8_t FF_MODERN = 0x30;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Hatch styles.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Device context modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int R2_COPYPEN = 13;
constexpr int MM_TEXT = 1;
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
// Includes the TA_RIGHT bit, so a test for right alignment alone also matches centred text;
// compare against the full mask first.
constexpr uint32_t TA_CENTER = 6;
// TA_TOP and TA_LEFT are 0 and can't be tested with &; they apply when no other bit of their
// direction is set.
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
// Includes the TA_BOTTOM bit, so test for the baseline before the bottom.
constexpr uint32_t TA_BASELINE = 24;
// The two ETO options are separate bits and may be given together.
constexpr uint32_t ETO_OPAQUE = 2;
constexpr uint32_t ETO_CLIPPED = 4;
constexpr uint32_t SRCCOPY = 0x00CC0020;

// Device capabilities.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Object types.
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_DC = 3;
constexpr int OBJ_PAL = 5;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;
constexpr int OBJ_REGION = 8;
constexpr int OBJ_ENHMETAFILE = 13;

}  // namespace gdi
