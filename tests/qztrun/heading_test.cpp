// The page heading of a batch of several dealers: every dealer's number
// and name whole on one line, and no text over other text or past the
// right margin.
#include "runtime_fixture.h"

#include <algorithm>

namespace qztruntest {
namespace {

constexpr double kRightMargin = 8 * 72;  // points from the page's left edge

TEST_F(RuntimeTest, EveryDealerOfABatchIsNamedWholeWithinTheMargins) {
    const std::vector<std::pair<long, std::string>> dealers = {{12, "BAYSIDE AUTOMOTIVE GROUP NORTH"},
                                                               {13, "WOODWARD MEMORIAL MOTOR WORKSS"},
                                                               {14, "MIDWEST WHOLESALE MOTORS MEMPH"},
                                                               {15, "KINGSWAY MOTOR MALL OF WICHITA"},
                                                               {16, "MOHAWK VALLEY MOTORWAGON WORKS"}};
    std::vector<SampleRow> rows;
    for (const auto& [id, name] : dealers) {
        AddDealer(id, name);
        rows.push_back({.dealer = id, .name = "SMITH", .amount = 10});
    }
    AddRows("TIRE.DBF", rows);
    const Started s = RunReport(11);
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string pdf = ReportFiles().at(0);
    const auto lines = PdfLines(pdf);
    std::string all;
    for (const auto& line : lines) all += Joined(line) + "\n";
    for (const auto& [id, name] : dealers) {
        const std::string entry = std::to_string(id) + " " + name;
        const bool whole = std::any_of(lines.begin(), lines.end(),
                                       [&](const Line& l) { return Joined(l).find(entry) != std::string::npos; });
        EXPECT_TRUE(whole) << entry << " in\n" << all;
    }
    EXPECT_NE(all.find("Printed "), std::string::npos) << all;
    EXPECT_NE(all.find("Total, 5 contracts"), std::string::npos) << all;
    for (const auto& line : lines)
        for (size_t c = 0; c < line.size(); ++c) {
            EXPECT_LE(line[c].right, kRightMargin + 0.5) << line[c].text;
            if (c) {
                EXPECT_GE(line[c].left, line[c - 1].right) << line[c - 1].text << " | " << line[c].text;
            }
        }
}

}  // namespace
}  // namespace qztruntest
