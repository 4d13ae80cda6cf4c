// The progress window and its self-drawn bars.
#include "frame_fixture.h"

#include "frame/tools/progwin.h"

#include "gui/controls.h"
#include "gui/registry.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace frametest {
namespace {

// Builds real progress windows on the test shell and checks both what they report (texts,
// positions, totals) and what they paint. Make shows a window and calls Settle before handing it
// out, so a test starts with controls it can grab as images or click. Picture and HoldsText then
// judge the painted bar by its pixels, not by its stored values. The tests that get a plain
// pointer from Make end with Destroy.
class Progress : public FrameTest {
protected:
    tools::PROGWIN* Make(bool subBar = false) {
        auto* window = new tools::PROGWIN(Shell(), subBar);
        window->Show();
        Settle();
        return window;
    }
    // The bar as painted.
    static QImage Picture(tools::XPROGBAR* bar) { return bar->Handle()->grab().toImage(); }
    // Some pixel there is nearer the text colour than the background: a
    // piece of the text (its edges are blended with the background).
    static bool HoldsText(const QImage& image, int fromX, int toX, const gui::COLOR& text,
                          const gui::COLOR& back) {
        // The sum of the three channel differences: black to (10, 20, 30) is 60. Only comparisons
        // between two such sums matter, so no threshold is needed.
        auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // toX is exclusive, so the ranges 0 to edge and edge to width share no column.
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (distance(c, text.ToQt()) < distance(c, back.ToQt())) return true;
            }
        return false;
    }
};

TEST_F(Progress, ANewWindowShowsAnEmptyLineAndAnEmptyBarAtZero) {
    auto* w = Make();
    EXPECT_EQ(w->Caption(), "Progress Indicator...");
    EXPECT_EQ(w->Control("MESSAGE")->Caption(), "");
    EXPECT_FALSE(w->Control("ABORTBUTTON")->IsVisible());
    EXPECT_EQ(w->SubBar(), nullptr);
    EXPECT_FALSE(w->Control("PROGSUBBAR")->IsVisible());
    EXPECT_EQ(w->Bar()->Text(), "0 %");
    EXPECT_EQ(w->BARPOSN, 0u);
    EXPECT_EQ(w->BARTOTAL, 1u);
    EXPECT_TRUE(w->OK);
    const QImage empty = Picture(w->Bar());
    // A pixel next to the corner is clear of the text, so it shows the bar's own background: the
    // rest colour here, as nothing is filled.
    EXPECT_EQ(empty.pixelColor(1, 1), w->Bar()->RESTCOLOR.ToQt());
    w->Destroy();
}

TEST_F(Progress, UpdateFillsTheBarAndCutsAPositionToItsTotal) {
    auto* w = Make();
    struct Case {
        int64_t position, total;
        const char* text;
        uint32_t posn;
    };
    // The position is cut to the total before it is kept: 7 of 3 becomes 3 and "100 %". A total of
    // 0 is kept as 0 and gives "0 %" with no division. Halves round up: 1 of 8 is 12.5 and shows
    // 13, 1 of 200 is 0.5 and shows 1.
    for (const Case& c : {Case{50, 200, "25 %", 50}, Case{7, 3, "100 %", 3}, Case{5, 0, "0 %", 0},
                          Case{1, 3, "33 %", 1}, Case{2, 3, "67 %", 2},
                          Case{1, 8, "13 %", 1}, Case{1, 200, "1 %", 1}}) {
        EXPECT_TRUE(w->UPDATE(c.position, c.total));
        EXPECT_EQ(w->Bar()->Text(), c.text) << c.position << "/" << c.total;
        EXPECT_EQ(w->BARPOSN, c.posn) << c.position << "/" << c.total;
        EXPECT_EQ(w->BARTOTAL, uint32_t(c.total));
    }
    w->Destroy();
}

TEST_F(Progress, TheTextTakesTheOtherColoursWhereTheFillEnds) {
    auto* w = Make();
    tools::XPROGBAR* bar = w->Bar();
    w->UPDATE(50, 100);
    const QImage half = Picture(bar);
    const int edge = half.width() / 2;
    EXPECT_EQ(half.pixelColor(1, 1), bar->FILLCOLOR.ToQt());
    EXPECT_EQ(half.pixelColor(half.width() - 2, 1), bar->RESTCOLOR.ToQt());
    // "50 %" straddles the edge: its left part in the fill's text colour,
    // its right part in the rest's.
    EXPECT_TRUE(HoldsText(half, 0, edge, bar->FILLTEXTCOLOR, bar->FILLCOLOR));
    EXPECT_TRUE(HoldsText(half, edge, half.width(), bar->RESTTEXTCOLOR, bar->RESTCOLOR));
    // Nothing of the text colours where the text is not.
    EXPECT_FALSE(HoldsText(half, 0, 8, bar->FILLTEXTCOLOR, bar->FILLCOLOR));
    w->UPDATE(1, 4);
    const QImage quarter = Picture(bar);
    // One pixel is left out on each side of the quarter mark, so rounding of the fill's width
    // cannot decide the result.
    EXPECT_EQ(quarter.pixelColor(quarter.width() / 4 - 1, 1), bar->FILLCOLOR.ToQt());
    EXPECT_EQ(quarter.pixelColor(quarter.width() / 4 + 1, 1), bar->RESTCOLOR.ToQt());
    w->Destroy();
}

TEST_F(Progress, MydivGuardsTheDivisor) {
    EXPECT_EQ(tools::MYDIV(5, 0), 0.0);
    EXPECT_EQ(tools::MYDIV(1, 4), 0.25);
    EXPECT_EQ(tools::MYDIV(0, 0), 0.0);
}

TEST_F(Progress, TheSubBarAdvancesByStepsAndIsIgnoredWithoutOne) {
    auto* w = Make(true);
    ASSERT_NE(w->SubBar(), nullptr);
    EXPECT_EQ(w->BARSUBTOTAL, 1u);
    // The total is set directly on the window; UPDATESUB takes a step to add, not a position. The
    // first call gives 1 of 4, or 25 %, and the next would reach 11 and is cut to 4.
    w->BARSUBTOTAL = 4;
    EXPECT_TRUE(w->UPDATESUB(1));
    EXPECT_EQ(w->SubBar()->Text(), "25 %");
    EXPECT_TRUE(w->UPDATESUB(10));
    EXPECT_EQ(w->BARSUBPOSN, 4u);
    EXPECT_EQ(w->SubBar()->Text(), "100 %");
    w->SUBTITLE("Step two");
    EXPECT_EQ(w->Control("MESSAGE")->Caption(), "Step two");
    w->Destroy();

    auto* without = Make(false);
    EXPECT_TRUE(without->UPDATESUB(1));
    EXPECT_EQ(without->BARSUBPOSN, 0u);
    EXPECT_EQ(without->Bar()->Text(), "0 %");
    without->Destroy();
}

TEST_F(Progress, AbortEndsTheWindowAndClearsOk) {
    // A QPointer turns null when its object is deleted, so the check after the click can tell a
    // closed window from a freed one.
    QPointer<tools::PROGWIN> w = Make();
    auto* abort = w->ControlAs<gui::PUSHBUTTON>("ABORTBUTTON");
    // The button starts hidden, and the click needs it on screen.
    abort->Show();
    QTest::mouseClick(abort->Button(), Qt::LeftButton);
    ASSERT_TRUE(w);  // freed once the library handles events
    EXPECT_FALSE(w->OK);
    EXPECT_TRUE(w->IsClosed());
}

TEST_F(Progress, TheMaintenanceToolMakesItByName) {
    gui::WINDOW* w = gui::FindWindowClass("PROGWIN")(Shell());
    ASSERT_NE(dynamic_cast<tools::PROGWIN*>(w), nullptr);
    delete w;
}

}  // namespace
}  // namespace frametest
