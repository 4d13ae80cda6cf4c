// The page heading of a batch of several dealers: every dealer's number
// and name whole on one line, and no text over other text or past the
// right margin; a batch of more dealers than the heading holds names as
// many as fit and leaves room for the rows on every page.
#include "runtime_fixture.h"

#include <algorithm>
#include <regex>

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

TEST_F(RuntimeTest, AHeadingOfThousandsOfDealersLeavesRoomForTheRows) {
    constexpr long kDealers = 1300;
    std::vector<SampleRow> rows;
    for (long id = 1; id <= kDealers; ++id) rows.push_back({.dealer = id, .name = "SMITH", .amount = 1});
    AddRows("TIRE.DBF", rows);
    const Started s = RunReport(11);
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string pdf = ReportFiles().at(0);
    const int pages = PdfPages(pdf);
    ASSERT_GT(pages, 1);
    ASSERT_LT(pages, 60);
    // Every page its rows, its page number below every other line.
    for (int page = 1; page <= pages; ++page) {
        const auto lines = PdfLines(pdf, page);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(Joined(lines.back()), "Page " + std::to_string(page) + " of " + std::to_string(pages));
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            for (const Word& w : lines[i]) EXPECT_LT(w.bottom, lines.back().front().top) << page << ": " << w.text;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const Line& l) { return Joined(l).find("SMITH") != std::string::npos; }))
            << "page " << page;
    }
    const std::string all = PdfText(pdf);
    EXPECT_NE(all.find("Total, 1,300 contracts"), std::string::npos);
    // The dealers named, and the count of those left out.
    const auto first = PdfLines(pdf, 1);
    std::string heading;
    for (const auto& line : first) {
        if (Joined(line).find("Amount Due") != std::string::npos) break;
        heading += Joined(line) + "\n";
    }
    std::smatch more;
    ASSERT_TRUE(std::regex_search(heading, more, std::regex("and ([0-9,]+) more"))) << heading;
    std::string left = more[1];
    std::erase(left, ',');
    const std::string namedText = heading.substr(0, size_t(more.position(0)));
    const std::regex dealer("\\b[0-9]+,");
    const long named = std::distance(std::sregex_iterator(namedText.begin(), namedText.end(), dealer), {});
    // The last one named has no comma after it.
    EXPECT_EQ(named + 1 + std::stol(left), kDealers) << heading;
}

}  // namespace
}  // namespace qztruntest
