#include "qztrun/heading_lines.h"

#include "qztrun/report_rows.h"

namespace qztrun {
namespace {

// `pieces` after `label`, joined by blanks, broken into lines.
DealerLines Wrap(const std::string& label, const std::vector<std::string>& pieces, int first, int others,
                 const std::function<int(const std::string&)>& width) {
    DealerLines out;
    out.indent = pieces.empty() ? 0 : width(label);
    std::string line = label;
    bool bare = true;  // no dealer on the line yet
    int room = first;
    auto next = [&] {
        out.lines.push_back(line);
        line.clear();
        bare = true;
        room = others - out.indent;
    };
    for (const std::string& piece : pieces) {
        if (!bare && width(line + " " + piece) > room) next();
        if (const std::string joined = bare ? line + piece : line + " " + piece; width(joined) <= room) {
            line = joined;
            bare = false;
            continue;
        }
        // A dealer wider than a whole line runs on over as many lines as it
        // takes, so that none of it passes the margin.
        for (char c : piece) {
            if (!bare && width(line + c) > room) next();
            line += c;
            bare = false;
        }
    }
    out.lines.push_back(line);
    return out;
}

// The first `named` dealers, each but the last followed by a comma, then
// "and N more" for those left out.
std::vector<std::string> Pieces(const std::vector<std::string>& dealers, size_t named) {
    std::vector<std::string> pieces;
    for (size_t i = 0; i < named; ++i) pieces.push_back(dealers[i] + (i + 1 < named ? "," : ""));
    if (named < dealers.size()) pieces.push_back("and " + Grouped(dealers.size() - named) + " more");
    return pieces;
}

}  // namespace

DealerLines WrapDealers(const ReportDef& def, const std::vector<std::string>& dealers, int first, int others,
                        size_t mostLines, const std::function<int(const std::string&)>& width) {
    const std::string label = !def.byDealer     ? "All dealers"
                              : dealers.empty() ? ""
                              : dealers.size() == 1 ? "Dealer "
                                                    : "Dealers ";
    DealerLines all = Wrap(label, Pieces(dealers, dealers.size()), first, others, width);
    if (all.lines.size() <= mostLines) return all;
    // As many dealers as leave room for "and N more" within the lines: the
    // lines taken grow with the dealers named.
    size_t low = 0, high = dealers.size() - 1;
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (Wrap(label, Pieces(dealers, mid), first, others, width).lines.size() <= mostLines) low = mid;
        else high = mid - 1;
    }
    return Wrap(label, Pieces(dealers, low), first, others, width);
}

}  // namespace qztrun
