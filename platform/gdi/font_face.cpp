/*
 * Turns the face name, pitch and family of a font request into an opened font with its metrics.
 * FamilyFor picks a family name, and LoadFace has fontconfig find a file for it, opens that with
 * FreeType and copies the metrics in font design units. Results are cached for each family, bold
 * and italic combination. UnicodeOf separately maps text bytes to the code points used for glyph
 * lookup.
 */
#include "gdi/font_face.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace gdi {
namespace {

std::string lower(std::string s) {
  // std::tolower is undefined for negative values, which plain char can hold for bytes above 127.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

std::string fileFor(const std::string& family, bool bold, bool italic, int* index) {
  FcInit();
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Fontconfig expects both substitutions before a match. The match is the nearest font, so an
  // unknown family usually yields another family's file rather than none.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to the match, so it is copied before the match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

}  // namespace

std::string FamilyFor(const char* faceName, uint8_t pitchAndFamily, uint8_t charSet) {
  static const std::map<std::string, std::string> standIns = {
      {"arial", "Liberation Sans"},         {"helvetica", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"}, {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},        {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},
  };
  // A LOGFONT face name holds 32 characters and may fill them without a terminator, hence the
  // bounded length.
  std::string name = faceName ? lower(std::string(faceName, strnlen(faceName, 32))) : "";
  if (!name.empty()) {
    auto it = standIns.find(name);
    return it != standIns.end() ? it->second : std::string(faceName, strnlen(faceName, 32));
  }
  // Pitch sits in the low two bits and family in the high four. This test comes before the roman
  // one, so a fixed-pitch roman request gets the monospaced family.
  if (charSet == OEM_CHARSET || (pitchAndFamily & 3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
    return "Liberation Mono";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
  return "Liberation Sans";
}

const FontFace* LoadFace(const std::string& family, bool bold, bool italic) {
  // Faces live as long as the process; cairo and the fonts made from them
  // keep pointers to them.
  static auto& faces = *new std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<FontFace>>;
  // The family is lowercased for the key, so "Arial" and "ARIAL" share one face.
  auto key = std::make_tuple(lower(family), bold, italic);
  auto it = faces.find(key);
  if (it != faces.end()) return it->second.get();
  int index = 0;
  std::string path = fileFor(family, bold, italic, &index);
  std::unique_ptr<FontFace> face;
  FT_Face ft = nullptr;
  if (!path.empty() && library() && FT_New_Face(library(), path.c_str(), index, &ft) == 0) {
    face = std::make_unique<FontFace>();
    face->ft = ft;
    // Fonts without scalable outlines report 0 here; the fallback keeps later divisions by the em
    // size valid.
    face->unitsPerEm = ft->units_per_EM ? ft->units_per_EM : 2048;
    face->hheaAscent = ft->ascender;
    face->hheaDescent = ft->descender;
    // The descender is negative, so subtracting it adds its depth: height 2355, ascender 1854 and
    // descender -434 leave a gap of 67.
    face->hheaLineGap = ft->height - (ft->ascender - ft->descender);
    face->underlinePosition = ft->underline_position;
    face->underlineThickness = ft->underline_thickness;
    face->fixedPitch = FT_IS_FIXED_WIDTH(ft);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. The general metrics then stand in,
    // with the descent negated because winDescent counts downwards as positive.
    if (os2 && os2->version != 0xFFFF) {
      face->winAscent = os2->usWinAscent;
      face->winDescent = os2->usWinDescent;
      face->avgCharWidth = os2->xAvgCharWidth;
      face->strikeoutPosition = os2->yStrikeoutPosition;
      face->strikeoutSize = os2->yStrikeoutSize;
    } else {
      face->winAscent = ft->ascender;
      face->winDescent = -ft->descender;
      face->strikeoutPosition = face->unitsPerEm / 4;
      face->strikeoutSize = face->underlineThickness;
    }
    face->cairo = cairo_ft_font_face_create_for_ft_face(ft, 0);
  }
  // A failed load is stored as null too, so the same request does not search again.
  return (faces[key] = std::move(face)).get();
}

uint32_t UnicodeOf(uint8_t c) {
  static const uint16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Windows-1252 differs from Latin-1 only in 0x80 to 0x9F. Byte 0x80 becomes 0x20AC, while 0xE9
  // is its own code point. The unassigned bytes, such as 0x81, map to themselves.
  return c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
}

}  // namespace gdi
