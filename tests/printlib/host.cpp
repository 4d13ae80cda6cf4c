/*
 * Loads the library under test and builds the memory it reads: the context record, the attribute
 * and zoom tables, and the packed object records. A test fills a Context with one of the SetUp
 * functions before pwInit, calls exports through Tresk::Get, and copies results back with Pages,
 * Page and Block. Tables are handed over as registered 32-bit tokens stored in context fields, and
 * the Context owns those registrations. PreviewWindow supplies a window whose WM_COMMAND messages
 * are logged for the tests.
 */
#include "host.h"

#include <dlfcn.h>

#include <cstdlib>

#include "gdi/dc.h"
#include "win/address.h"
#include "win/memory.h"

namespace host {

// The library is loaded on the first call and the same object is returned from then on. Failures
// do not throw: they are left in error, which the fixture checks before it uses any export.
Tresk& Tresk::Get() {
  static Tresk t = [] {
    Tresk t;
    const char* path = std::getenv("TRESK_LIB");
    // A TRESK_LIB that is set but empty counts as unset, and the built-in path is used.
    t.handle = dlopen(path && *path ? path : TRESK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!t.handle) {
      t.error = dlerror();
      return t;
    }
// Expanded once per entry of the included list, this looks up the export and casts it to the type
// of its declaration. Missing names add up in error, so one run reports them all.
#define TRESK_EXPORT(name)                                                         \
  t.name = reinterpret_cast<decltype(&::name)>(dlsym(t.handle, #name));            \
  if (!t.name) t.error += "missing " #name " ";
#include "tresk_exports.inc"
#undef TRESK_EXPORT
    return t;
  }();
  return t;
}

Context::Context() = default;

Context::~Context() {
  // Device contexts the library did not take over are the host's to delete.
  for (size_t field : {off::previewDC, off::printerDC})
    if (win::KindOf(GetU(field)) == win::Kind::DeviceContext) gdi::DeleteDC(GetU(field));
  if (attrToken_) win::UnregisterAddress(attrToken_);
  if (zoomToken_) win::UnregisterAddress(zoomToken_);
}

void Context::SetFace(const std::string& face) {
  // Clears 33 bytes and copies at most 32, so the name ends in a zero and nothing of a longer
  // earlier name remains.
  std::memset(bytes_.data() + off::symbolFaceName, 0, 33);
  std::memcpy(bytes_.data() + off::symbolFaceName, face.data(), std::min<size_t>(face.size(), 32));
}

void Context::SetAttrs(const std::vector<Attr>& attrs) {
  // Records are 95 bytes: bold weight at 4, italic at 8, LOGFONTA at 12, zeros elsewhere.
  // Refilling may move the storage, which is why the old token is dropped and a new one registered
  // below.
  attrTable_.assign(attrs.size() * 95, 0);
  for (size_t i = 0; i < attrs.size(); ++i) {
    uint8_t* rec = attrTable_.data() + i * 95;
    const Attr& a = attrs[i];
    std::memcpy(rec + 4, &a.boldWeight, 4);
    std::memcpy(rec + 8, &a.italic, 4);
    gdi::LOGFONTA lf{};
    lf.lfHeight = -10;
    lf.lfWeight = a.weight;
    lf.lfCharSet = a.charSet;
    lf.lfOutPrecision = 3;
    lf.lfQuality = 2;
    std::strncpy(lf.lfFaceName, a.face.c_str(), 31);
    std::memcpy(rec + 12, &lf, sizeof lf);
  }
  if (attrToken_) win::UnregisterAddress(attrToken_);
  attrToken_ = attrTable_.empty() ? 0 : win::RegisterAddress(attrTable_.data(), attrTable_.size());
  Set(off::attrTable, int32_t(attrToken_));
  Set(off::attrCount, int32_t(attrs.size()));
}

void Context::SetZoom(int32_t mode, int32_t height, int32_t width, int32_t sx, int32_t sy) {
  zoom_ = {height, width, sx, sy};
  // Registered on the first call alone; later calls change the values in place behind the same
  // token.
  if (!zoomToken_) zoomToken_ = win::RegisterAddress(zoom_.data(), sizeof zoom_);
  Set(off::zoomInfo, int32_t(zoomToken_));
  Set(off::zoomMode, mode);
}

std::vector<PageRecord> Context::Pages() const {
  std::vector<PageRecord> pages;
  uint32_t table = GetU(off::pageTable);
  auto* p = static_cast<const PageRecord*>(win::GlobalLock(table));
  if (!p) return pages;
  // The smaller of the two counts wins, because the capacity field may not match the block:
  // setCommon puts 99 there before pwInit runs.
  size_t n = std::min<size_t>(GetU(off::pageCapacity), win::GlobalSize(table) / sizeof(PageRecord));
  // Copied while locked, so the caller's records stay valid after the unlock and do not follow
  // later changes.
  pages.assign(p, p + n);
  win::GlobalUnlock(table);
  return pages;
}

PageRecord Context::Page(uint32_t index) const {
  auto pages = Pages();
  // A page outside the table gives a default record, not an error, so a count of 0 can also mean
  // that the page does not exist.
  return index < pages.size() ? pages[index] : PageRecord{};
}

std::vector<uint8_t> Context::Block(uint32_t handle) {
  std::vector<uint8_t> bytes;
  auto* p = static_cast<const uint8_t*>(win::GlobalLock(handle));
  if (!p) return bytes;
  // Takes the full size of the block, which lets tests check that it holds exactly the recorded
  // bytes. A handle that cannot be locked gives an empty vector.
  bytes.assign(p, p + win::GlobalSize(handle));
  win::GlobalUnlock(handle);
  return bytes;
}

namespace {
// One log for the process, since the class procedure has no PreviewWindow to write to.
// Constructing a PreviewWindow empties it.
std::vector<uintptr_t>& previewCommands() {
  static std::vector<uintptr_t> log;
  return log;
}
}  // namespace

PreviewWindow::PreviewWindow() {
  win::RegisterWindowClass("PreviewClass", [](win::HWND, uint32_t msg, uintptr_t wp, intptr_t) -> intptr_t {
    if (msg == win::WM_COMMAND) previewCommands().push_back(wp);
    return 0;
  });
  previewCommands().clear();
  hwnd_ = win::CreateWindow("PreviewClass", "Preview");
}

PreviewWindow::~PreviewWindow() {
  // The window goes before its class, and the class name is then free for the next test.
  win::DestroyWindow(hwnd_);
  win::UnregisterWindowClass("PreviewClass");
}

std::vector<uintptr_t>& PreviewWindow::commands() { return previewCommands(); }

// Tests refer to these by index, so the order and the variants each one offers must stay as they
// are.
std::vector<Attr> StandardAttrs() {
  return {
      {"Arial", 700, 1},                        // 0: all four variants
      {"Times New Roman", 700, 0},              // 1: bold only
      {"Courier New", 0, 1},                    // 2: italic only
      {"Wingdings", 0, 0, gdi::SYMBOL_CHARSET}, // 3: a symbol font
  };
}

namespace {
// Fields shared by printing and preview. The first four get wrong values on purpose, so that a job
// works only if pwInit replaces them.
void setCommon(Context& ctx) {
  ctx.Set(off::page, 7);  // starting values are the library's to set
  ctx.Set(off::pageCapacity, 99);
  ctx.Set(off::fontCount, 5);
  ctx.Set(off::oldestKeptPage, 3);
  ctx.Set16(off::blankChar, '~');
  ctx.Set(off::unitsPerInchX, kUnitsPerInch);
  ctx.Set(off::unitsPerInchY, kUnitsPerInch);
  ctx.Set(off::dpiX, kDpi);
  ctx.Set(off::dpiY, kDpi);
  ctx.Set(off::pageWidthDots, kPageWidthDots);
  ctx.Set(off::pageHeightDots, kPageHeightDots);
  ctx.Set(off::pageLength, 7920);
  ctx.Set(off::reserveHeight, 360);
  ctx.Set(off::recordMarkers, 1);
  ctx.Set(off::substAttrTo, -1);
  ctx.Set(off::markerKind, 20);
  ctx.Set(off::markerSide, 1);
  ctx.SetFace("Wingdings");
  ctx.SetAttrs(StandardAttrs());
}
}  // namespace

void SetUpPrint(Context& ctx, const std::string& pdf) {
  setCommon(ctx);
  ctx.Set(off::preview, 0);
  gdi::HDC dc = gdi::CreatePrinterDC(pdf, kPageWidthDots, kPageHeightDots, kDpi, kDpi);
  gdi::StartDoc(dc, "report");
  ctx.Set(off::printerDC, int32_t(dc));
}

void SetUpRasterPrint(Context& ctx, int widthDots, int heightDots) {
  setCommon(ctx);
  ctx.Set(off::preview, 0);
  // Comes after setCommon, which has just stored the normal page size in these fields.
  ctx.Set(off::pageWidthDots, widthDots);
  ctx.Set(off::pageHeightDots, heightDots);
  ctx.Set(off::printerDC, int32_t(gdi::CreateImageDC(widthDots, heightDots, kDpi)));
}

int32_t Record(Context& ctx, const std::string& bytes) {
  return Tresk::Get().pwRecordLine(ctx.ptr(), bytes.data(), uint32_t(bytes.size()));
}

void SetUpPreview(Context& ctx, win::HWND previewWnd) {
  setCommon(ctx);
  ctx.Set(off::preview, 1);
  // The printer context that a preview measures with has no document.
  ctx.Set(off::printerDC, int32_t(gdi::CreatePrinterDC("", kPageWidthDots, kPageHeightDots, kDpi, kDpi)));
  ctx.Set(off::previewDC, int32_t(gdi::CreateImageDC(kPreviewWidth + 40, kPreviewHeight + 40)));
  ctx.Set(off::previewWnd, int32_t(previewWnd));
  ctx.Set(off::previewOriginX, 20);
  // The four values are left, top, right and bottom. The bitmap is 40 pixels larger each way,
  // which leaves a margin of 20 around the page.
  ctx.Set(off::previewRect + 0, 20);
  ctx.Set(off::previewRect + 4, 20);
  ctx.Set(off::previewRect + 8, 20 + kPreviewWidth);
  ctx.Set(off::previewRect + 12, 20 + kPreviewHeight);
}

namespace {
template <size_t N>
struct Writer {
  std::array<uint8_t, N> bytes{};
  template <class T>
  void put(size_t offset, T v) {
    // The type of the value decides how many bytes are written, so the field types must match the
    // record layout. Copying bytes also allows unaligned offsets, such as 14 in an Ole record.
    std::memcpy(bytes.data() + offset, &v, sizeof v);
  }
};
}  // namespace

std::array<uint8_t, 66> Box::Bytes() const {
  Writer<66> w;
  w.put(0, left);
  w.put(2, right);
  w.put(4, top);
  w.put(6, bottom);
  w.put(8, lineWidth);
  w.put(10, pattern);
  w.put(12, borders);
  w.put(14, penStyle);
  w.put(16, printLine);
  w.put(20, printPattern);
  w.put(24, printFill);
  w.put(28, previewLine);
  w.put(32, previewPattern);
  w.put(36, previewFill);
  w.put(40, lineAlign);
  // Bytes 42 to 65 get recognisable values, from 0xCA to 0xE1, so a test can tell whether they
  // were kept.
  for (size_t i = 42; i < 66; ++i) w.bytes[i] = uint8_t(0xA0 + i);  // the host's own bytes
  return w.bytes;
}

std::array<uint8_t, 36> Image::Bytes() const {
  Writer<36> w;
  w.put(0, index);
  w.put(4, x);
  w.put(6, bottomDots);
  w.put(8, width);
  w.put(10, height);
  for (size_t i = 12; i < 20; ++i) w.bytes[i] = uint8_t(0xB0 + i);
  // The four source values lie at 20, 24, 28 and 32 and fill the record to its 36 bytes.
  for (size_t i = 0; i < 4; ++i) w.put(20 + 4 * i, src[i]);
  return w.bytes;
}

std::array<uint8_t, 32> Ole::Bytes() const {
  Writer<32> w;
  w.put(0, item);
  w.put(4, x);
  w.put(6, bottomDots);
  w.put(8, width);
  w.put(10, height);
  w.put(12, scaleClip);
  w.put(14, numX);
  w.put(18, numY);
  w.put(22, denX);
  w.put(26, denY);
  w.put(30, aspect);
  return w.bytes;
}

std::array<uint8_t, 32> Chart::Bytes() const {
  Writer<32> w;
  for (size_t i = 0; i < 4; ++i) w.bytes[i] = uint8_t(0xC0 + i);
  w.put(4, x);
  w.put(6, bottomDots);
  w.put(8, width);
  w.put(10, height);
  // Fills the gap before the metafile at 28; byte 12 becomes 0xCC.
  for (size_t i = 12; i < 28; ++i) w.bytes[i] = uint8_t(0xC0 + i);
  w.put(28, metafile);
  return w.bytes;
}

// Builds a command for the text stream: byte 27, the code, then each argument as 16 bits, low byte
// first. Cmd(3, {7, 0, 500}) gives 27, 3, 7, 0, 0, 0, 0xF4, 0x01.
std::string Cmd(uint8_t code, std::initializer_list<int> args) {
  std::string s{char(27), char(code)};
  for (int a : args) {
    s += char(a & 0xFF);
    s += char((a >> 8) & 0xFF);
  }
  return s;
}

}  // namespace host
