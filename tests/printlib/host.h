#pragma once
// A stand-in for the report runtime: loads libtresk.so with dlopen, builds
// context records byte by byte at the offsets of the interface, owns the
// attribute table and a "PreviewClass" window that logs the commands it
// receives, and reads the page table back.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/types.h"
#include "printlib/exports.h"
#include "win/window.h"

namespace host {

// The 29 exports, looked up by name.
struct Tresk {
#define TRESK_EXPORT(name) decltype(&::name) name = nullptr;
#include "tresk_exports.inc"
#undef TRESK_EXPORT
  void* handle = nullptr;
  std::string error;
  static Tresk& Get();
};

// Offsets of the context record.
namespace off {
constexpr size_t blankChar = 0, abort = 4, imagePrintMode = 8, allowBackStep = 12, pauseState = 20,
                 substAttrFrom = 24, substAttrTo = 28, curStyle = 32, curDC = 36, curAttr = 40, page = 44,
                 curSize = 48, suppressPlayBack = 52, oldestKeptPage = 56, imageDpiX = 60, imageDpiY = 64,
                 fontCache = 72, pageTable = 76, unitsPerInchX = 84, unitsPerInchY = 88, printOffsetX = 92,
                 symbolFaceName = 96, pageCapacity = 129, fontCount = 133, memThreshold = 137, attrCount = 141,
                 pageLength = 145, streamPos = 149, previewDC = 161, preview = 165, previewOriginX = 169,
                 previewRect = 173, previewRightTrim = 189, previewWnd = 193, dpiX = 197, dpiY = 201,
                 printerDC = 205, attrTable = 209, pageWidthDots = 213, pageHeightDots = 217,
                 recordMarkers = 237, zoomMode = 245, reserveHeight = 253, systemColours = 257, vpos = 261,
                 zoomInfo = 313, markerKind = 321, markerSide = 325, size = 329;
}

struct PageRecord {
  uint32_t textCount, textBlock, boxCount, boxBlock, segCount, segBlock, imageCount, imageBlock, oleCount,
      oleBlock, chartCount, chartBlock;
};

// One attribute of the attribute table.
struct Attr {
  std::string face;
  int32_t boldWeight = 700;
  int32_t italic = 1;
  uint8_t charSet = gdi::ANSI_CHARSET;
  int32_t weight = 400;
};

class Context {
 public:
  Context();
  ~Context();
  void* ptr() { return bytes_.data(); }
  void Set(size_t offset, int32_t v) { std::memcpy(bytes_.data() + offset, &v, 4); }
  void Set16(size_t offset, uint16_t v) { std::memcpy(bytes_.data() + offset, &v, 2); }
  int32_t Get(size_t offset) const {
    int32_t v;
    std::memcpy(&v, bytes_.data() + offset, 4);
    return v;
  }
  uint32_t GetU(size_t offset) const { return uint32_t(Get(offset)); }
  void SetFace(const std::string& face);
  void SetAttrs(const std::vector<Attr>& attrs);
  void SetZoom(int32_t mode, int32_t height, int32_t width, int32_t sx, int32_t sy);

  // The page table as the record names it.
  std::vector<PageRecord> Pages() const;
  PageRecord Page(uint32_t index) const;
  // The bytes of a block (all of them).
  static std::vector<uint8_t> Block(uint32_t handle);

 private:
  std::array<uint8_t, off::size> bytes_{};
  std::vector<uint8_t> attrTable_;
  uint32_t attrToken_ = 0;
  std::array<int32_t, 4> zoom_{};
  uint32_t zoomToken_ = 0;
};

// Units and sizes of the test jobs: 300 dpi printer, letter page, record
// units of 1/1440 inch.
constexpr int kDpi = 300;
constexpr int kPageWidthDots = 2550;
constexpr int kPageHeightDots = 3300;
constexpr int kUnitsPerInch = 1440;
constexpr int kPreviewWidth = 425;
constexpr int kPreviewHeight = 550;

// The runtime's preview window: logs the WM_COMMAND ids it receives.
class PreviewWindow {
 public:
  PreviewWindow();
  ~PreviewWindow();
  win::HWND hwnd() const { return hwnd_; }
  std::vector<uintptr_t>& commands();

 private:
  win::HWND hwnd_ = 0;
};

// Fills the fields a runtime sets before pwInit. Printing: a printer device
// context on a PDF file (`pdf` may be empty) with its document started.
void SetUpPrint(Context& ctx, const std::string& pdf = "");
// Preview: the preview device context is a raster of the preview size.
void SetUpPreview(Context& ctx, win::HWND previewWnd = 0);
// Printing onto a raster of the given size in dots (300 dpi), so that
// pixels can be checked.
void SetUpRasterPrint(Context& ctx, int widthDots, int heightDots);
std::vector<Attr> StandardAttrs();
// Records text through pwRecordLine.
int32_t Record(Context& ctx, const std::string& bytes);

// Records of the page store, built field by field.
struct Box {
  uint16_t left = 0, right = 0, top = 0, bottom = 0, lineWidth = 1, pattern = 255, borders = 15, penStyle = 0;
  uint32_t printLine = 0, printPattern = 0, printFill = 0xFF000000;
  uint32_t previewLine = 0, previewPattern = 0, previewFill = 0xFF000000;
  uint16_t lineAlign = 0;
  std::array<uint8_t, 66> Bytes() const;
};

struct Image {
  uint32_t index = 0;
  uint16_t x = 0, bottomDots = 0, width = 0, height = 0;
  std::array<int32_t, 4> src{0, 0, 0, 0};
  std::array<uint8_t, 36> Bytes() const;
};

struct Ole {
  uint32_t item = 0;
  uint16_t x = 0, bottomDots = 0, width = 0, height = 0, scaleClip = 0;
  int32_t numX = 1, numY = 1, denX = 1, denY = 1;
  int16_t aspect = 1;
  std::array<uint8_t, 32> Bytes() const;
};

struct Chart {
  uint16_t x = 0, bottomDots = 0, width = 0, height = 0;
  uint32_t metafile = 0;
  std::array<uint8_t, 32> Bytes() const;
};

// Text-stream helpers: ESC, a command code and 16-bit arguments.
std::string Cmd(uint8_t code, std::initializer_list<int> args = {});

}  // namespace host
