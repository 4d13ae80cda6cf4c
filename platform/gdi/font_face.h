#pragma once
// Font faces found through fontconfig, opened once with FreeType and kept
// for the life of the process.
#include <cairo.h>

#include <string>

#include "gdi/types.h"

typedef struct FT_FaceRec_* FT_Face;

namespace gdi {

struct FontFace {
  FT_Face ft = nullptr;
  cairo_font_face_t* cairo = nullptr;
  int unitsPerEm = 2048;
  int winAscent = 0, winDescent = 0;
  int hheaAscent = 0, hheaDescent = 0, hheaLineGap = 0;
  int avgCharWidth = 0;
  int underlinePosition = 0, underlineThickness = 0;
  int strikeoutPosition = 0, strikeoutSize = 0;
  bool fixedPitch = false;
};

// The family that stands in for a face name of the reports (Arial, Times New
// Roman, Courier New and an empty name chosen by pitch and family).
std::string FamilyFor(const char* faceName, uint8_t pitchAndFamily, uint8_t charSet);
// Null when fontconfig finds no file.
const FontFace* LoadFace(const std::string& family, bool bold, bool italic);
// Unicode of a Windows-1252 byte.
uint32_t UnicodeOf(uint8_t c);

}  // namespace gdi
