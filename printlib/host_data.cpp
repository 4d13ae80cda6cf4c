/*
 * Turns 32-bit addresses kept in the context record into usable pointers through
 * win::ResolveAddress, and copies values out of attribute records. AttrRecord checks the index
 * against kAttrCount first and may return null, so callers test its result before passing it to
 * the Attr readers.
 */
#include "printlib/host_data.h"

#include <cstring>

#include "win/address.h"

namespace tresk {

const int32_t* ZoomInfo(Ctx ctx) {
  return static_cast<const int32_t*>(win::ResolveAddress(ctx.GetU(kZoomInfo), 0, 4 * sizeof(int32_t)));
}

const uint8_t* AttrRecord(Ctx ctx, int32_t attribute) {
  if (attribute < 0 || attribute >= ctx.Get(kAttrCount)) return nullptr;
  return static_cast<const uint8_t*>(
      win::ResolveAddress(ctx.GetU(kAttrTable), size_t(attribute) * kAttrSize, kAttrSize));
}

gdi::LOGFONTA AttrLogFont(const uint8_t* attr) {
  gdi::LOGFONTA lf;
  std::memcpy(&lf, attr + kAttrLogFont, sizeof lf);
  return lf;
}

int32_t AttrBoldWeight(const uint8_t* attr) {
  int32_t v;
  std::memcpy(&v, attr + 4, 4);
  return v;
}

int32_t AttrItalic(const uint8_t* attr) {
  int32_t v;
  std::memcpy(&v, attr + 8, 4);
  return v;
}

}  // namespace tresk
