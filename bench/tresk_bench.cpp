// 1,000 text-heavy pages to PDF: once recorded and played back through
// Tresk's exports, once drawn directly with cairo (same fonts, same glyph
// positions, same text runs). The ratio of the two is Tresk's overhead.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "direct_font.h"
#include "gdi/dc.h"
#include "gdi/types.h"
#include "printlib/context.h"
#include "printlib/exports.h"
#include "win/address.h"

namespace {

constexpr int kPages = 1000;
// Sixty lines of 120/720 inch fill 10 of the page's 11 inches, so a page's lines fit before its
// form feed.
constexpr int kLines = 60;
constexpr int kDpi = 300;
constexpr int kUnits = 1440;
constexpr int kLineMove = 120;  // 1/720 inch: 6 lines to the inch

// The text of line `i`: columns of a contract listing.
std::string lineText(int page, int line) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%05d  SMITH, JOHN A.  1HGCM82633A%06d  ETCH  %02d/%02d/2024  $%7.2f  ACCT-%04d",
                page * kLines + line, page * 97 + line, 1 + line % 12, 1 + page % 28, 199.5 + line, page % 9999);
  return buf;
}

std::string cmd(uint8_t code, std::initializer_list<int> args) {
  // A command is the escape byte, its code, then each argument as 16 bits, low byte first: 720
  // becomes D0 02.
  std::string s{char(27), char(code)};
  for (int a : args) {
    s += char(a & 0xFF);
    s += char((a >> 8) & 0xFF);
  }
  return s;
}

// The recorded line: font, position, then the text; every tenth line bold.
std::string recordedLine(int page, int line) {
  // At 1440 units to the inch, 720 is half an inch, or 150 dots at 300 dpi: the x at which the
  // direct drawing starts its lines.
  return cmd(3, {0, line % 10 == 0 ? 1 : 0, 100}) + cmd(1, {720}) + lineText(page, line);
}

void BM_Pdf1000Pages_Tresk(benchmark::State& state) {
  std::vector<uint8_t> attrs(95, 0);
  int32_t bold = 700;
  std::memcpy(attrs.data() + 4, &bold, 4);
  gdi::LOGFONTA lf{};
  lf.lfHeight = -10;
  lf.lfWeight = 400;
  std::strcpy(lf.lfFaceName, "Arial");
  std::memcpy(attrs.data() + 12, &lf, sizeof lf);
  // The context refers to the attribute table by a 32-bit token instead of a pointer. The buffer
  // must stay in place until the token is unregistered after the loop.
  uint32_t attrToken = win::RegisterAddress(attrs.data(), attrs.size());
  int64_t printed = 0;
  for (auto _ : state) {
    std::vector<uint8_t> record(tresk::kContextSize, 0);
    // ctx writes its settings into record, and the pw calls get the same bytes, so record must
    // outlive both.
    tresk::Ctx ctx(record.data());
    ctx.Set(tresk::kUnitsPerInchX, kUnits);
    ctx.Set(tresk::kUnitsPerInchY, kUnits);
    ctx.Set(tresk::kDpiX, kDpi);
    ctx.Set(tresk::kDpiY, kDpi);
    // Letter size in dots: 8.5 * 300 = 2550 by 11 * 300 = 3300. The length below is the same 11
    // inches in 1/720 inch.
    ctx.Set(tresk::kPageWidthDots, 2550);
    ctx.Set(tresk::kPageHeightDots, 3300);
    ctx.Set(tresk::kPageLength, 7920);
    ctx.Set(tresk::kRecordMarkers, 1);
    ctx.SetU(tresk::kAttrTable, attrToken);
    ctx.Set(tresk::kAttrCount, 1);
    gdi::HDC printer = gdi::CreatePrinterDC("", 2550, 3300, kDpi, kDpi);
    gdi::StartDoc(printer, "bench");
    ctx.SetU(tresk::kPrinterDC, printer);
    pwInit(record.data(), 0, 0, 0, 0);
    for (int page = 0; page < kPages; ++page) {
      for (int line = 0; line < kLines; ++line) {
        pwBOL(record.data(), kLineMove, 1);
        std::string bytes = recordedLine(page, line);
        pwRecordLine(record.data(), bytes.data(), uint32_t(bytes.size()));
        pwEOL(record.data(), 0, 1);
      }
      printed += pwFF(record.data(), 1) == 1;
    }
    pwReset(record.data(), 0);
  }
  // Averaged over the iterations, this reads 1000 when every form feed returned 1.
  state.counters["pages"] = benchmark::Counter(double(printed), benchmark::Counter::kAvgIterations);
  win::UnregisterAddress(attrToken);
}

// The direct drawing: a face per weight, glyphs and advances from FreeType,
// one cairo text call per line.
using benchfont::DirectFont;

DirectFont loadFont(FT_Library lib, bool bold) { return benchfont::LoadFont(lib, bold, kDpi); }

void BM_Pdf1000Pages_DirectCairo(benchmark::State& state) {
  FT_Library lib;
  FT_Init_FreeType(&lib);
  // Regular first, bold second, so that the test for every tenth line can serve as the index.
  // Loading is done once, outside the timing.
  DirectFont fonts[2] = {loadFont(lib, false), loadFont(lib, true)};
  for (auto _ : state) {
    // With no file name cairo still produces the PDF but stores it nowhere. The size is in points,
    // 8.5 by 11 inches.
    cairo_surface_t* surface = cairo_pdf_surface_create(nullptr, 612, 792);
    cairo_t* cr = cairo_create(surface);
    // Lets everything below be given in dots: 150 dots become 36 points.
    cairo_scale(cr, 72.0 / kDpi, 72.0 / kDpi);
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    for (int page = 0; page < kPages; ++page) {
      for (int line = 0; line < kLines; ++line) {
        const DirectFont& f = fonts[line % 10 == 0];
        std::string text = lineText(page, line);
        // Each line moves down 120 * 300 / 720 = 50 dots, from 50 for the first to 3000 for the
        // last, within the page's 3300.
        double x = 150, y = (line + 1) * kLineMove * kDpi / 720.0;
        glyphs.resize(text.size());
        // One byte to one glyph per cluster, which holds because the text is plain ASCII.
        clusters.assign(text.size(), {1, 1});
        for (size_t i = 0; i < text.size(); ++i) {
          auto c = static_cast<uint8_t>(text[i]);
          glyphs[i] = {f.glyphs[c], x, y};
          x += f.advances[c];
        }
        cairo_set_font_face(cr, f.cairo);
        cairo_set_font_size(cr, f.size);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_show_text_glyphs(cr, text.data(), int(text.size()), glyphs.data(), int(glyphs.size()),
                               clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
      }
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing completes the PDF, so it is timed with the drawing.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
}

BENCHMARK(BM_Pdf1000Pages_DirectCairo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Pdf1000Pages_Tresk)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
