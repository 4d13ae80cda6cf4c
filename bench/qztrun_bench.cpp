// A report of 10,000 etch rows from the table to a finished PDF file: once
// by the report runtime (the table read, laid out, recorded and played back
// through Tresk's exports, the file put in place), once read the same way
// and drawn directly with cairo (same fonts, same places, same pages); and
// the runtime's whole print, from its start to the job accepted by a queue
// of a private print service, against the runtime's PDF alone (no print
// service there: it ends once the PDF is in place).
#include "direct_font.h"
#include "private_print_service.h"

#include "qztrun/report_defs.h"
#include "qztrun/report_rows.h"
#include "qztrun/run.h"
#include "rdd/dbserver.h"
#include "runtime/date.h"
#include "runtime/profile.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 10000;
constexpr int kDpi = 300;

// A folder removed when the benchmarks end.
struct TemporaryFolder {
    std::string path;
    ~TemporaryFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A data folder with the etch table of 10,000 rows and "qzt.ini" naming it.
const std::string& DataFolder() {
    static const TemporaryFolder folder{[] {
        std::string tmpl = (fs::temp_directory_path() / "qztrun-bench-XXXXXX").string();
        const std::string root = mkdtemp(tmpl.data());
        fs::create_directories(root + "/config/quennet");
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        rt::WritePrivateProfileString("Defaults", "DataDir", root + "/", "qzt.ini");
        const std::string table = root + "/ETCH.DBF";
        rdd::DBSERVER::Create(table, {{"DLR_ID", 'N', 5, 0}, {"ETCH_ID", 'C', 5, 0}, {"APP_DTE", 'D', 8, 0},
                                      {"FNAME", 'C', 20, 0}, {"LNAME", 'C', 25, 0}, {"VIN", 'C', 6, 0},
                                      {"ETCH_CDE", 'C', 20, 0}, {"E_STATUS", 'C', 1, 0}, {"AMT_DUE", 'N', 8, 2},
                                      {"COMM_PD", 'L', 1, 0}, {"TERM", 'N', 1, 0}});
        rdd::DBSERVER etch(table, false);
        for (int i = 0; i < kRows; ++i) {
            etch.Append();
            etch.FieldPut("DLR_ID", rt::Value(12L));
            etch.FieldPut("APP_DTE", rt::Value(rt::Date::FromYmd(2026, 1 + i % 12, 1 + i % 28)));
            // The batch as the etch add window writes it: account, "_", the day of entry.
            etch.FieldPut("FNAME", rt::Value("BAY12_" + std::to_string(1 + i % 12) + std::to_string(1 + i % 28) + "2026"));
            etch.FieldPut("LNAME", rt::Value("JOHN SMITH-" + std::to_string(i)));
            etch.FieldPut("VIN", rt::Value(std::string("ABC") + std::to_string(100 + i % 900)));
            etch.FieldPut("ETCH_CDE", rt::Value("E-" + std::to_string(100000 + i)));
            etch.FieldPut("AMT_DUE", rt::Value(99.5 + i % 300, 2));
            etch.FieldPut("TERM", rt::Value(long(1 + i % 9)));
        }
        etch.Commit();
        etch.Close();
        return root;
    }()};
    return folder.path;
}

// The runtime with "/B" once; false with `error` when it did not end as
// expected: the job accepted (`printed`), or the PDF in place and no print
// service there.
bool RunReport(bool printed, std::string* error) {
    char program[] = "QZTRUN.exe", control[] = "QZT_CTRL.dbf", number[] = "1", print[] = "/B";
    char* argv[] = {program, control, number, print, nullptr};
    std::ostringstream out, err;
    const int status = qztrun::Run(4, argv, out, err);
    *error = err.str();
    return printed ? status == 0 : error->find("not printed: the print service") != std::string::npos;
}

// What a run leaves: the report's PDF, the job the queue took.
void Clear(const std::string& jobs) {
    std::error_code ec;
    fs::remove_all(DataFolder() + "/reports", ec);
    if (!jobs.empty())
        for (const auto& e : fs::directory_iterator(jobs, ec)) fs::remove(e.path(), ec);
}

void BM_Report10000Rows_Runtime(benchmark::State& state) {
    DataFolder();
    testsupport::PrivatePrintService::UseHere(testsupport::PrivatePrintService::Missing());
    for (auto _ : state) {
        std::string error;
        if (!RunReport(false, &error)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        Clear("");
        state.ResumeTiming();
    }
}

// Each iteration one run to the queue (the time measured, start to job
// accepted) and, beside it, one run without a print service: the PDF
// alone. The counters give both and what the submission adds; taken in
// turns, a busy machine weighs on both alike.
void BM_Report10000Rows_RuntimeToPrinter(benchmark::State& state) {
    DataFolder();
    const testsupport::PrivatePrintService service;
    if (!service.Running()) {
        state.SkipWithError(service.Error().c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double printing = 0, pdfAlone = 0;
    for (auto _ : state) {
        std::string error;
        service.UseHere();
        const Clock::time_point start = Clock::now();
        if (!RunReport(true, &error)) state.SkipWithError(error.c_str());
        printing += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        Clear(service.Output());
        testsupport::PrivatePrintService::UseHere(testsupport::PrivatePrintService::Missing());
        const Clock::time_point alone = Clock::now();
        if (!RunReport(false, &error)) state.SkipWithError(error.c_str());
        pdfAlone += std::chrono::duration<double, std::milli>(Clock::now() - alone).count();
        Clear("");
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["print_ms"] = printing / n;
    state.counters["pdf_alone_ms"] = pdfAlone / n;
    state.counters["added_pct"] = pdfAlone > 0 ? 100.0 * (printing - pdfAlone) / pdfAlone : 0;
}

// The listing as the runtime lays it out: columns at their widest cell,
// amounts right-aligned, 60-odd rows a page, headings and page numbers.
void BM_Report10000Rows_DirectCairo(benchmark::State& state) {
    const std::string folder = DataFolder();
    FT_Library lib;
    FT_Init_FreeType(&lib);
    const benchfont::DirectFont body = benchfont::LoadFont(lib, false, kDpi, 90),
                                bold = benchfont::LoadFont(lib, true, kDpi, 90),
                                title = benchfont::LoadFont(lib, true, kDpi, 140);
    const qztrun::ReportDef& def = *qztrun::FindReport(1);
    for (auto _ : state) {
        fs::current_path(folder);
        qztrun::ReportRows rows;
        std::string error;
        qztrun::ReadReportRows(def, "ETCH.DBF", &rows, &error);
        auto width = [](const benchfont::DirectFont& f, const std::string& s) {
            double w = 0;
            for (unsigned char c : s) w += f.advances[c];
            return w;
        };
        const size_t n = rows.columns;
        std::vector<double> left(n), right(n);
        double x = 150;
        for (size_t c = 0; c < n; ++c) {
            double w = width(bold, def.columns[c].heading);
            for (size_t r = 0; r < rows.RowCount(); ++r) w = std::max(w, width(body, rows.Cell(r, c)));
            left[c] = x;
            right[c] = x + w;
            x += w + 60;
        }
        const std::string pdf = folder + "/direct.pdf";
        cairo_surface_t* surface = cairo_pdf_surface_create((pdf + ".part").c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 72.0 / kDpi, 72.0 / kDpi);
        std::vector<cairo_glyph_t> glyphs;
        std::vector<cairo_text_cluster_t> clusters;
        auto show = [&](const benchfont::DirectFont& f, const std::string& s, double x0, double y) {
            glyphs.resize(s.size());
            clusters.assign(s.size(), {1, 1});
            for (size_t i = 0; i < s.size(); ++i) {
                auto c = static_cast<uint8_t>(s[i]);
                glyphs[i] = {f.glyphs[c], x0, y};
                x0 += f.advances[c];
            }
            cairo_set_font_face(cr, f.cairo);
            cairo_set_font_size(cr, f.size);
            cairo_show_text_glyphs(cr, s.data(), int(s.size()), glyphs.data(), int(glyphs.size()), clusters.data(),
                                   int(clusters.size()), cairo_text_cluster_flags_t(0));
        };
        const size_t perPage = 62;
        const size_t pages = (rows.RowCount() + 2 + perPage - 1) / perPage;
        size_t row = 0;
        for (size_t page = 1; page <= pages; ++page) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            show(title, def.title, 1275 - width(title, def.title) / 2, 220);
            show(body, "Dealer " + rows.dealers.at(0), 150, 290);
            show(bold, def.columns[0].heading, left[0], 390);
            for (size_t c = 1; c < n; ++c) show(bold, def.columns[c].heading, left[c], 390);
            cairo_rectangle(cr, 150, 398, 2250, 3);
            cairo_fill(cr);
            double y = 440;
            for (size_t line = 0; line < perPage && row < rows.RowCount(); ++line, ++row, y += 45)
                for (size_t c = 0; c < n; ++c) {
                    const std::string& cell = rows.Cell(row, c);
                    const bool toRight = def.columns[c].kind != qztrun::ColumnKind::Text &&
                                         def.columns[c].kind != qztrun::ColumnKind::Date;
                    show(body, cell, toRight ? right[c] - width(body, cell) : left[c], y);
                }
            const std::string foot = "Page " + std::to_string(page) + " of " + std::to_string(pages);
            show(body, foot, 1275 - width(body, foot) / 2, 3150);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        fs::rename(pdf + ".part", pdf);
    }
    FT_Done_FreeType(lib);
}

BENCHMARK(BM_Report10000Rows_DirectCairo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Report10000Rows_Runtime)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Report10000Rows_RuntimeToPrinter)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
