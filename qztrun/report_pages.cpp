#include "qztrun/report_pages.h"

#include "qztrun/heading_lines.h"
#include "qztrun/printable.h"

#include <algorithm>

namespace qztrun {
namespace {

constexpr int kMargin = 720;                        // 1/2 inch, record units
constexpr int kRight = 8 * kUnitsPerInch;           // right margin's edge
constexpr int kTop = 360, kBottom = kPageLength - 360;  // 1/720 inch
constexpr int kTitleSize = 140, kHeadSize = 100, kBodySize = 90, kSmallestBody = 60;
// The dealers' lines of the heading, so that rows keep most of every page.
constexpr size_t kMostDealerLines = 6;

int DotsToUnits(int dots) { return dots * kUnitsPerInch / kDpi; }
int UnitsToDots(int units) { return units * kDpi / kUnitsPerInch; }
bool RightAligned(ColumnKind k) { return k == ColumnKind::Amount || k == ColumnKind::Whole; }

std::string TotalLabel(const ReportDef& def, size_t count) {
    const char* what = def.byDealer ? (count == 1 ? " contract" : " contracts") : (count == 1 ? " dealer" : " dealers");
    return "Total, " + Grouped(count) + what;
}

// Where each column lies and how tall a line is, at the largest body size
// (down to 6 points) at which the widest cell of every column fits.
struct Layout {
    int size = kBodySize;
    int lineMove = 0;             // 1/720 inch
    std::vector<int> left, right; // record units
    DealerLines dealers;          // in printer dots
    int headLine = 0;             // from one dealer line to the next, 1/720 inch
    int headerMove = 0;           // from the page's top to the first row
    int rowsPerPage = 0;
};

Layout Lay(TreskJob& job, const ReportDef& def, const ReportHeading& heading, const ReportRows& rows) {
    Layout l;
    const size_t n = def.columns.size();
    const int usable = UnitsToDots(kRight - kMargin);
    std::vector<int> widths(n);
    for (int size = kBodySize;; size -= 5) {
        l.size = size;
        int total = 0;
        for (size_t c = 0; c < n; ++c) {
            int w = job.TextWidth(def.columns[c].heading, kBold, size);
            for (size_t r = 0; r < rows.RowCount(); ++r) w = std::max(w, job.TextWidth(rows.Cell(r, c), kRegular, size));
            if (def.columns[c].kind == ColumnKind::Amount)
                w = std::max(w, job.TextWidth(FormatCents(rows.totalCents[c]), kBold, size));
            widths[c] = w;
            total += w;
        }
        const int minGap = UnitsToDots(kUnitsPerInch / 8);
        // The total line's label runs over the columns before the first
        // amount; the last of them widens when they are too narrow for it.
        const size_t firstAmount = size_t(std::find_if(def.columns.begin(), def.columns.end(), [](const Column& c) {
                                       return c.kind == ColumnKind::Amount;
                                   }) - def.columns.begin());
        if (firstAmount > 0) {
            int span = minGap * int(firstAmount - 1);
            for (size_t c = 0; c < firstAmount; ++c) span += widths[c];
            const int label = job.TextWidth(TotalLabel(def, rows.RowCount()), kBold, size);
            if (label > span) {
                widths[firstAmount - 1] += label - span;
                total += label - span;
            }
        }
        if (total + minGap * int(n - 1) <= usable || size <= kSmallestBody) {
            // What is left over spreads between the columns, up to half an inch each.
            const int gap = n > 1 ? std::clamp((usable - total) / int(n - 1), minGap, UnitsToDots(kUnitsPerInch / 2))
                                  : 0;
            int x = UnitsToDots(kMargin);
            for (size_t c = 0; c < n; ++c) {
                l.left.push_back(DotsToUnits(x));
                l.right.push_back(DotsToUnits(x + widths[c]));
                x += widths[c] + gap;
            }
            break;
        }
    }
    // The dealers under the title, the first line beside the date printed,
    // as many more as they take.
    const auto measure = [&](const std::string& text) { return job.TextWidth(text, kRegular, kHeadSize); };
    l.dealers = WrapDealers(def, rows.dealers, usable - measure(heading.printed) - UnitsToDots(kUnitsPerInch / 4),
                            usable, kMostDealerLines, measure);
    l.headLine = job.FontHeight(kRegular, kHeadSize) * 6 / 5;
    l.lineMove = job.FontHeight(kRegular, l.size) * 6 / 5;
    l.headerMove = kTop + job.FontHeight(kBold, kTitleSize) + job.FontHeight(kRegular, kHeadSize) * 3 / 2 +
                   l.headLine * int(l.dealers.lines.size() - 1) + l.lineMove * 2 + l.lineMove / 2;
    const int footer = job.FontHeight(kRegular, kHeadSize) * 2;
    l.rowsPerPage = std::max(3, (kBottom - footer - l.headerMove) / l.lineMove);
    return l;
}

int Pages(const Layout& l, size_t rows) {
    // The total takes two lines of the last page.
    return int((rows + 2 + size_t(l.rowsPerPage) - 1) / size_t(l.rowsPerPage));
}

// Every text goes into the stream through these, its control bytes as
// blanks, so that none is taken for a command or the stream's end.
std::string At(int x, const std::string& text) { return StreamCommand(1, {x}) + Printable(text); }
std::string Font(int style, int size) { return StreamCommand(3, {0, style, size}); }
std::string RightTo(int right, const std::string& text) {
    return StreamCommand(5) + Printable(text) + StreamCommand(8, {right});
}
std::string CentredAt(int centre, const std::string& text) {
    return StreamCommand(6) + Printable(text) + StreamCommand(7, {centre, 0});
}

std::string Cell(const Layout& l, const ReportDef& def, size_t c, const std::string& text) {
    return RightAligned(def.columns[c].kind) ? RightTo(l.right[c], text) : At(l.left[c], text);
}

bool PageTop(TreskJob& job, const Layout& l, const ReportDef& def, const ReportHeading& h) {
    bool ok = true;
    job.NewLine(kTop + job.FontHeight(kBold, kTitleSize));
    ok &= job.Text(Font(kBold, kTitleSize) + CentredAt((kMargin + kRight) / 2, h.title));
    job.NewLine(job.FontHeight(kRegular, kHeadSize) * 3 / 2);
    const std::vector<std::string>& dealers = l.dealers.lines;
    ok &= job.Text(Font(kRegular, kHeadSize) + At(kMargin, dealers[0]) + RightTo(kRight, h.printed));
    for (size_t i = 1; i < dealers.size(); ++i) {
        job.NewLine(l.headLine);
        ok &= job.Text(Font(kRegular, kHeadSize) + At(kMargin + DotsToUnits(l.dealers.indent), dealers[i]));
    }
    job.NewLine(l.lineMove * 2);
    std::string heads = Font(kBold, l.size);
    for (size_t c = 0; c < def.columns.size(); ++c) heads += Cell(l, def, c, def.columns[c].heading);
    ok &= job.Text(heads);
    const int below = job.VerticalPosition() * kDpi / 720 + 8;
    ok &= job.Rule(UnitsToDots(kMargin), UnitsToDots(kRight), below, 3);
    job.NewLine(l.lineMove / 2);
    return ok;
}

bool PageFoot(TreskJob& job, int page, int pages) {
    // Lines that ran into the foot would hide under the page number: such a
    // page is refused, never printed short.
    const int room = kBottom - job.VerticalPosition();
    if (room < job.FontHeight(kRegular, kHeadSize)) return false;
    job.NewLine(room);
    return job.Text(Font(kRegular, kHeadSize) + CentredAt((kMargin + kRight) / 2, "Page " + std::to_string(page) +
                                                                                     " of " + std::to_string(pages)));
}

}  // namespace

int CountPages(TreskJob& job, const ReportDef& def, const ReportHeading& heading, const ReportRows& rows) {
    return Pages(Lay(job, def, heading, rows), rows.RowCount());
}

bool RecordReport(TreskJob& job, const ReportDef& def, const ReportHeading& heading, const ReportRows& rows,
                  const std::function<bool()>& more) {
    const Layout l = Lay(job, def, heading, rows);
    const size_t count = rows.RowCount();
    const int pages = Pages(l, count);
    const std::string body = Font(kRegular, l.size);
    size_t row = 0;
    for (int page = 1; page <= pages; ++page) {
        bool ok = job.BeginPage() && PageTop(job, l, def, heading);
        for (int line = 0; line < l.rowsPerPage && row < count; ++line, ++row) {
            job.NewLine(l.lineMove);
            std::string text = body;
            for (size_t c = 0; c < def.columns.size(); ++c) text += Cell(l, def, c, rows.Cell(row, c));
            ok &= job.Text(text);
        }
        if (page == pages) {
            const int above = (job.VerticalPosition() + l.lineMove / 3) * kDpi / 720;
            for (size_t c = 0; c < def.columns.size(); ++c)
                if (def.columns[c].kind == ColumnKind::Amount)
                    ok &= job.Rule(UnitsToDots(l.left[c]), UnitsToDots(l.right[c]), above, 2);
            job.NewLine(l.lineMove * 3 / 2);
            std::string total = Font(kBold, l.size) + At(l.left[0], TotalLabel(def, count));
            for (size_t c = 0; c < def.columns.size(); ++c)
                if (def.columns[c].kind == ColumnKind::Amount) total += RightTo(l.right[c], FormatCents(rows.totalCents[c]));
            ok &= job.Text(total);
        }
        ok &= PageFoot(job, page, pages);
        ok &= job.EndPage();
        if (!ok) return false;
        if (more && !more()) return true;
    }
    return true;
}

}  // namespace qztrun
