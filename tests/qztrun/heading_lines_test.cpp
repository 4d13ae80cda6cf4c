// The dealers of a page heading broken into lines, each character one unit
// wide: kept whole after the label while they fit, broken after a comma,
// a dealer wider than a line run on over the next lines, and past the
// lines the heading gives them as many as fit and "and N more".
#include "qztrun/heading_lines.h"

#include <gtest/gtest.h>

namespace qztruntest {
namespace {

struct Wrap {
    const char* what;
    int report;
    std::vector<std::string> dealers;
    int first, others;
    std::vector<std::string> lines;
    size_t mostLines = 10;
};

class DealerLines : public ::testing::TestWithParam<Wrap> {};

TEST_P(DealerLines, FitBetweenTheMargins) {
    const Wrap& w = GetParam();
    const auto got = qztrun::WrapDealers(*qztrun::FindReport(w.report), w.dealers, w.first, w.others, w.mostLines,
                                         [](const std::string& text) { return int(text.size()); });
    EXPECT_EQ(got.lines, w.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DealerLines,
    ::testing::Values(Wrap{"AllDealers", 6, {}, 20, 30, {"All dealers"}},
                      Wrap{"OneDealer", 11, {"12  BAY"}, 20, 30, {"Dealer 12  BAY"}},
                      Wrap{"BrokenAfterAComma", 11, {"12  AB", "13  CD", "14  EF"}, 20, 24,
                           {"Dealers 12  AB,", "13  CD, 14  EF"}},
                      Wrap{"WiderThanALine", 11, {"12  ABCDEFGHIJ"}, 12, 14, {"Dealer 12  A", "BCDEFGH", "IJ"}},
                      Wrap{"JustFit", 11, {"12  AB", "13  CD", "14  EF"}, 20, 24,
                           {"Dealers 12  AB,", "13  CD, 14  EF"}, 2},
                      Wrap{"MoreThanFit", 11, {"12  AB", "13  CD", "14  EF", "15  GH", "16  IJ"}, 20, 25,
                           {"Dealers 12  AB,", "13  CD and 3 more"}, 2},
                      Wrap{"NoneFit", 11, {"12  ABCDEFGHIJKLMNOPQRSTUVWXYZ", "13  CD"}, 24, 24,
                           {"Dealers and 2 more"}, 1},
                      Wrap{"ThousandsGrouped", 11, std::vector<std::string>(1300, "9"), 20, 30,
                           {"Dealers 9, 9, 9, 9,", "9, 9, 9 and 1,293 more"}, 2}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace qztruntest
