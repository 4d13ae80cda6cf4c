#pragma once
// The dealers of a report's page heading broken into lines that fit
// between the margins: "Dealers 12  BAYSIDE AUTO, 14  ..." (or "All
// dealers"), broken after a dealer's comma and never inside a dealer that
// fits on a line of its own; when they take more lines than the heading
// gives them, as many as fit and "and N more".
#include "qztrun/report_defs.h"

#include <functional>
#include <string>
#include <vector>

namespace qztrun {

struct DealerLines {
    std::vector<std::string> lines;  // never empty; the first starts with the label
    int indent = 0;                  // the label's width: where the lines after the first start
};

// The first line holds at most `first` (it shares its line with the date
// printed), the others `others` less the indent; `width` measures a text
// in the same units. At most `mostLines` lines (at least 1).
DealerLines WrapDealers(const ReportDef& def, const std::vector<std::string>& dealers, int first, int others,
                        size_t mostLines, const std::function<int(const std::string&)>& width);

}  // namespace qztrun
