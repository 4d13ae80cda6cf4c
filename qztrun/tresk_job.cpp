/*
 * Drives Tresk through a raw context record: settings are written at fixed byte offsets, the
 * record is handed to the exports, and state such as the vertical position is read back from it. A
 * start method must succeed before pages are recorded; each page then runs from BeginPage through
 * lines and rules to EndPage. Printing sends a page out as it ends, while a preview holds its
 * pages for DrawPreviewPage to play later. Starting again abandons a job that is still open.
 */
#include "qztrun/tresk_job.h"

#include "gdi/dc.h"
#include "gdi/types.h"
#include "printlib/exports.h"
#include "win/address.h"

#include <cstring>

namespace qztrun {
namespace {

// Offsets of the context record's fields that the runtime sets or reads.
namespace off {
// Each offset is the first byte of a 32-bit value, previewRect of four in a row. They must match
// the layout Tresk uses.
constexpr size_t abort = 4, allowBackStep = 12, pauseState = 20, substAttrTo = 28, page = 44,
                 unitsPerInchX = 84, unitsPerInchY = 88, pageCapacity = 129, memThreshold = 137, attrCount = 141,
                 pageLength = 145, previewDC = 161, preview = 165, previewOriginX = 169, previewRect = 173,
                 previewWnd = 193, dpiX = 197, dpiY = 201, printerDC = 205, attrTable = 209, pageWidthDots = 213,
                 pageHeightDots = 217, recordMarkers = 237, zoomMode = 245, vpos = 261;
}

}  // namespace

// Each argument goes low byte first and loses the bits above 16: 300 (hex 012C) becomes the bytes
// 2C 01. Zero bytes can occur, which is why Text passes a length along.
std::string StreamCommand(uint8_t code, std::initializer_list<int> args) {
    std::string s{char(27), char(code)};
    for (int a : args) {
        s += char(a & 0xFF);
        s += char((a >> 8) & 0xFF);
    }
    return s;
}

TreskJob::TreskJob() {
    // One attribute: Arial, with its bold and italic variants.
    const int32_t bold = 700, italic = 1;
    // The attribute record is filled by offset: the bold weight at 4, the italic flag at 8 and the
    // font description from 12 on. The rest stays zero.
    std::memcpy(attrs_.data() + 4, &bold, 4);
    std::memcpy(attrs_.data() + 8, &italic, 4);
    gdi::LOGFONTA lf{};
    lf.lfHeight = -10;
    lf.lfWeight = 400;
    lf.lfCharSet = gdi::ANSI_CHARSET;
    std::strcpy(lf.lfFaceName, "Arial");
    std::memcpy(attrs_.data() + 12, &lf, sizeof lf);
    // The context record has only 32 bits for the table's address, so a token stands in for it.
    // `attrs_` must not move while the token is registered, hence no copying.
    attrToken_ = win::RegisterAddress(attrs_.data(), attrs_.size());
}

TreskJob::~TreskJob() {
    // The job must end first, since the context record refers to the attribute table by this
    // token.
    End(true);
    win::UnregisterAddress(attrToken_);
}

int32_t TreskJob::Get(size_t offset) const {
    int32_t v;
    // Copied bytewise because offsets such as 129 and 145 are not aligned for a 32-bit read.
    std::memcpy(&v, ctx_.data() + offset, 4);
    return v;
}

void TreskJob::Set(size_t offset, int32_t value) { std::memcpy(ctx_.data() + offset, &value, 4); }

void TreskJob::SetCommon() {
    // Clears the abort and pause flags of an earlier job as well, so fields for one mode must be
    // set after this call.
    ctx_.fill(0);
    Set(off::unitsPerInchX, kUnitsPerInch);
    Set(off::unitsPerInchY, kUnitsPerInch);
    Set(off::dpiX, kDpi);
    Set(off::dpiY, kDpi);
    Set(off::pageWidthDots, kPageWidthDots);
    Set(off::pageHeightDots, kPageHeightDots);
    Set(off::pageLength, kPageLength);
    Set(off::pageCapacity, 1);
    Set(off::recordMarkers, 1);
    Set(off::allowBackStep, 1);
    Set(off::substAttrTo, -1);
    Set(off::attrTable, int32_t(attrToken_));
    Set(off::attrCount, 1);
    widthsSize_ = -1;
    pages_ = 0;
}

bool TreskJob::StartPrint(const std::string& pdf) {
    End(true);
    SetCommon();
    gdi::HDC printer = gdi::CreatePrinterDC(pdf, kPageWidthDots, kPageHeightDots, kDpi, kDpi);
    if (!printer) return false;
    if (gdi::StartDoc(printer, "report") <= 0) {
        // Until the handle is stored in the record, this method owns the printer context and has
        // to delete it itself.
        gdi::DeleteDC(printer);
        return false;
    }
    Set(off::printerDC, int32_t(printer));
    started_ = pwInit(ctx_.data(), 0, 0, 0, 0) == 1;
    if (!started_) pwReset(ctx_.data(), -1);  // takes the printer context with it
    return started_;
}

bool TreskJob::StartPreview(uint32_t window) {
    End(true);
    SetCommon();
    // BeginPage and EndPage read this flag to choose between holding pages and sending them to the
    // printer.
    Set(off::preview, 1);
    Set(off::memThreshold, 256);
    // The printer context that the preview measures with has no document.
    Set(off::printerDC, int32_t(gdi::CreatePrinterDC("", kPageWidthDots, kPageHeightDots, kDpi, kDpi)));
    Set(off::previewWnd, int32_t(window));
    started_ = pwInit(ctx_.data(), 0, 0, 0, 0) == 1;
    if (!started_) pwReset(ctx_.data(), -1);
    return started_;
}

void TreskJob::End(bool abandon) {
    // A repeated call does nothing, so a caller may end the job and leave the destructor to call
    // this again.
    if (!started_) return;
    started_ = false;
    if (abandon) Set(off::abort, 1);
    pwReset(ctx_.data(), abandon ? -1 : 0);
}

int TreskJob::TextWidth(const std::string& text, int style, int size) {
    // Widths of single characters, asked once per character and font.
    if (widthsSize_ != size) {
        // The cache covers one size at a time, and -1 marks a character not yet measured. Going
        // back and forth between sizes measures again each time.
        for (auto& table : widths_) table.fill(-1);
        widthsSize_ = size;
    }
    auto& table = widths_[style == kBold];
    int width = 0;
    // Unsigned, so bytes above 127 index entries 128 to 255 instead of going negative.
    for (unsigned char c : text) {
        if (table[c] < 0) table[c] = pwCharWidth(ctx_.data(), c, 0, style, size);
        width += table[c];
    }
    return width;
}

int TreskJob::FontHeight(int style, int size) { return pwFontHeight(ctx_.data(), 0, style, size, 1); }

bool TreskJob::BeginPage() {
    if (!Get(off::preview)) return gdi::StartPage(uint32_t(Get(off::printerDC))) > 0;
    // A preview keeps every page: each after the first gets an entry of its own.
    return pages_ == 0 || pwNextPrevPage(ctx_.data(), uint32_t(Get(off::previewWnd)), 0) == 1;
}

void TreskJob::NewLine(int move) {
    // The line in progress is closed before the next one opens; a page's last line is closed by
    // EndPage.
    pwEOL(ctx_.data(), 0, 1);
    pwBOL(ctx_.data(), move, 1);
}

bool TreskJob::Text(const std::string& bytes) {
    return pwRecordLine(ctx_.data(), bytes.data(), uint32_t(bytes.size())) == 1;
}

bool TreskJob::Rule(int leftDots, int rightDots, int topDots, int heightDots) {
    std::array<uint8_t, 66> box{};
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(box.data() + at, &v, 2); };
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(box.data() + at, &v, 4); };
    put16(0, uint16_t(leftDots));
    put16(2, uint16_t(rightDots));
    put16(4, uint16_t(topDots));
    // The bottom edge is inclusive: a top of 100 and a height of 3 give 102.
    put16(6, uint16_t(topDots + heightDots - 1));
    put16(8, 1);
    put16(10, 255);  // solid fill, no borders
    put32(16, 0);
    put32(24, 0);    // black
    put32(28, 0);
    put32(36, 0);
    return pwRecordBox(ctx_.data(), box.data()) == 1;
}

int TreskJob::VerticalPosition() const { return Get(off::vpos); }

bool TreskJob::EndPage() {
    pwEOL(ctx_.data(), 0, 1);
    ++pages_;
    // The page is already counted even if the form feed fails. A preview sends none, since its
    // pages stay held.
    return Get(off::preview) || pwFF(ctx_.data(), 1) > 0;
}

int TreskJob::PageCount() const { return pages_; }

bool TreskJob::DrawPreviewPage(int index, int width, int height, const std::string& png) {
    if (!started_ || index < 0 || index >= PageCount()) return false;
    gdi::HDC raster = gdi::CreateImageDC(width, height);
    Set(off::previewDC, int32_t(raster));
    Set(off::previewOriginX, 0);
    const int32_t rect[4] = {0, 0, width, height};
    std::memcpy(ctx_.data() + off::previewRect, rect, sizeof rect);
    Set(off::zoomMode, 0);
    // Playback borrows the current page number, which is put back so that recording can go on
    // where it was.
    const int keep = Get(off::page);
    Set(off::page, index);
    const TRESK_RECT visible{0, 0, width, height};
    const bool drawn = pwPlayBackPage(ctx_.data(), &visible) == 1 && gdi::SavePng(raster, png);
    Set(off::page, keep);
    // Fonts are kept per device context; this one goes now.
    pwClearFontCache(ctx_.data());
    // The record lets go of the raster before it is deleted, so no dead handle stays behind.
    Set(off::previewDC, 0);
    gdi::DeleteDC(raster);
    widthsSize_ = -1;
    return drawn;
}

void TreskJob::Pause() { Set(off::pauseState, 1); }
// Only raises the flag that an abandoning End also sets; the job stays open until End runs.
void TreskJob::Terminate() { Set(off::abort, 1); }
bool TreskJob::Paused() const { return Get(off::pauseState) == 1; }
bool TreskJob::Terminated() const { return Get(off::abort) != 0; }

}  // namespace qztrun
