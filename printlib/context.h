/*
 * Lets the library use a block of memory supplied by the runtime as its shared job state. A Field
 * is a byte offset, and Ctx is a bare pointer that loads or stores four bytes there, so copies of
 * a Ctx made from the same record see the same values. It neither owns the record nor checks for
 * null, so callers test it as a bool before the first Get.
 */
#pragma once
// The runtime's context record: byte-packed fields at fixed offsets, read
// and written in place.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tresk {

// The offsets are a layout agreed with the runtime, so they cannot be reordered or padded. The
// 33-byte name at 96 puts the next field at 129.
enum Field : size_t {
  kBlankChar = 0,         // 16-bit
  kAbort = 4,
  kImagePrintMode = 8,
  kAllowBackStep = 12,
  kPauseState = 20,
  kSubstAttrFrom = 24,
  kSubstAttrTo = 28,
  kCurStyle = 32,
  kCurDC = 36,
  kCurAttr = 40,
  kPage = 44,
  kCurSize = 48,
  kSuppressPlayBack = 52,
  kOldestKeptPage = 56,
  kImageDpiX = 60,
  kImageDpiY = 64,
  kFontCache = 72,
  kPageTable = 76,
  kUnitsPerInchX = 84,
  kUnitsPerInchY = 88,
  kPrintOffsetX = 92,
  kSymbolFaceName = 96,   // 33 bytes
  kPageCapacity = 129,
  kFontCount = 133,
  kMemThreshold = 137,
  kAttrCount = 141,
  kPageLength = 145,
  kStreamPos = 149,
  kPreviewDC = 161,
  kPreview = 165,
  kPreviewOriginX = 169,
  kPreviewRect = 173,     // left, top, right, bottom
  kPreviewRightTrim = 189,
  kPreviewWnd = 193,
  kDpiX = 197,
  kDpiY = 201,
  kPrinterDC = 205,
  kAttrTable = 209,
  kPageWidthDots = 213,
  kPageHeightDots = 217,
  kRecordMarkers = 237,
  kZoomMode = 245,
  kReserveHeight = 253,
  kSystemColours = 257,
  kVpos = 261,
  kZoomInfo = 313,
  kMarkerKind = 321,
  kMarkerSide = 325,
};

constexpr size_t kContextSize = 329;
constexpr size_t kSymbolFaceNameSize = 33;

class Ctx {
 public:
  explicit Ctx(void* record) : p_(static_cast<uint8_t*>(record)) {}
  explicit operator bool() const { return p_ != nullptr; }
  void* record() const { return p_; }

  int32_t Get(Field f) const {
    int32_t v;
    // memcpy is needed because offsets such as 129 are not aligned for a 32-bit load.
    std::memcpy(&v, p_ + f, 4);
    return v;
  }
  uint32_t GetU(Field f) const { return static_cast<uint32_t>(Get(f)); }
  void Set(Field f, int32_t v) const { std::memcpy(p_ + f, &v, 4); }
  void SetU(Field f, uint32_t v) const { std::memcpy(p_ + f, &v, 4); }
  // Adds with 32-bit wrap-around, as the record's integers do.
  void Add(Field f, int32_t d) const { SetU(f, GetU(f) + static_cast<uint32_t>(d)); }
  const uint8_t* At(Field f) const { return p_ + f; }
  bool preview() const { return Get(kPreview) != 0; }

 private:
  uint8_t* p_;
};

}  // namespace tresk
