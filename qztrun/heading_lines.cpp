#include "qztrun/heading_lines.h"

namespace qztrun {

DealerLines WrapDealers(const ReportDef& def, const std::vector<std::string>& dealers, int first, int others,
                        const std::function<int(const std::string&)>& width) {
    const std::string label = !def.byDealer     ? "All dealers"
                              : dealers.empty() ? ""
                              : dealers.size() == 1 ? "Dealer "
                                                    : "Dealers ";
    DealerLines out;
    out.indent = dealers.empty() ? 0 : width(label);
    std::string line = label;
    bool bare = true;  // no dealer on the line yet
    int room = first;
    auto next = [&] {
        out.lines.push_back(line);
        line.clear();
        bare = true;
        room = others - out.indent;
    };
    for (size_t i = 0; i < dealers.size(); ++i) {
        const std::string piece = dealers[i] + (i + 1 < dealers.size() ? "," : "");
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

}  // namespace qztrun
