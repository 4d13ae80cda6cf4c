#pragma once
// A font for drawing directly with cairo, as the benchmarks' yardstick:
// Liberation Sans regular or bold from fontconfig, glyph indexes and
// advances (in dots, rounded as device text is) from FreeType.
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstdint>

namespace benchfont {

struct DirectFont {
  FT_Face face = nullptr;
  cairo_font_face_t* cairo = nullptr;
  double size = 0;
  uint32_t glyphs[256];
  double advances[256];
};

// `points` in 1/10 point, at `dpi` dots per inch.
inline DirectFont LoadFont(FT_Library lib, bool bold, int dpi, int tenthsOfPoint = 100) {
  DirectFont f;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcChar8* file = nullptr;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FT_New_Face(lib, reinterpret_cast<const char*>(file), 0, &f.face);
  FcPatternDestroy(match);
  FcPatternDestroy(pat);
  f.cairo = cairo_ft_font_face_create_for_ft_face(f.face, 0);
  f.size = double(tenthsOfPoint) * dpi / 720;
  for (int c = 0; c < 256; ++c) {
    f.glyphs[c] = FT_Get_Char_Index(f.face, c);
    FT_Fixed adv = 0;
    FT_Get_Advance(f.face, f.glyphs[c], FT_LOAD_NO_SCALE, &adv);
    f.advances[c] = std::lround(adv * f.size / f.face->units_per_EM);
  }
  return f;
}

}  // namespace benchfont
