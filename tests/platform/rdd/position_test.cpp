// Places in the controlling order without counting rows: Position rises
// along the order from 0 at the first row to 1 at the last, GoPosition
// lands near the place asked for on a visible row, in an index order of
// several page levels and in record order alike.
#include "rdd_fixture.h"

#include <cmath>

namespace rdd::testing {
namespace {

constexpr int kRows = 6000;  // keys of 6 bytes: three page levels

struct PositionCase {
    const char* name;
    bool indexed;
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class Positions : public TableDir, public ::testing::WithParamInterface<PositionCase> {
protected:
    void SetUp() override {
        TableDir::SetUp();
        rt::settings().deleted = true;
        // Numbers out of record order; every fifth row deleted.
        Make("POS.DBF", {{"NUM", 'N', 6, 0}}, kRows, [](DBSERVER& t, int i) {
            t.FieldPut("NUM", rt::Value((long(i) * 7919) % kRows));
            if (i % 5 == 0) t.Delete();
        });
        table = std::make_unique<DBSERVER>("POS", false);
        if (GetParam().indexed) {
            ASSERT_TRUE(table->CreateIndex(FILESPEC("POSNUM.NTX"), "NUM"));
            ASSERT_TRUE(table->SetOrder(1));
        }
    }
    std::unique_ptr<DBSERVER> table;
};

TEST_P(Positions, RiseAlongTheOrderAndLeadBackNearThePlace) {
    DBSERVER& t = *table;
    std::vector<long> order;
    double last = -1;
    for (t.GoTop(); !t.Eof(); t.SkipNext()) {
        const double at = t.Position();
        ASSERT_GE(at, last - 1e-9) << "row " << order.size();
        last = at;
        order.push_back(t.RecNo());
    }
    ASSERT_EQ(order.size(), size_t(kRows - kRows / 5));
    EXPECT_DOUBLE_EQ(t.Position(), 1.0);  // off every row
    t.GoTop();
    EXPECT_NEAR(t.Position(), 0.0, 0.002);
    t.GoBottom();
    EXPECT_NEAR(t.Position(), 1.0, 0.002);

    EXPECT_TRUE(t.GoPosition(0));
    EXPECT_EQ(t.RecNo(), order.front());
    EXPECT_TRUE(t.GoPosition(1));
    EXPECT_EQ(t.RecNo(), order.back());
    for (double f : {0.1, 0.25, 0.5, 0.9}) {
        ASSERT_TRUE(t.GoPosition(f));
        EXPECT_FALSE(t.Deleted());
        const long place = long(std::find(order.begin(), order.end(), t.RecNo()) - order.begin());
        EXPECT_NEAR(double(place) / double(order.size()), f, 0.1) << f;
        EXPECT_NEAR(t.Position(), f, 0.1) << f;
        // Moves go on from there.
        ASSERT_TRUE(t.SkipNext());
        EXPECT_EQ(t.RecNo(), order[size_t(place) + 1]);
    }
}

TEST_P(Positions, AnEmptyTableHasNoPlace) {
    ASSERT_TRUE(table->Zap());
    EXPECT_FALSE(table->GoPosition(0.5));
    EXPECT_TRUE(table->Eof());
    EXPECT_DOUBLE_EQ(table->Position(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Orders, Positions,
                         ::testing::Values(PositionCase{"IndexOrder", true}, PositionCase{"RecordOrder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rdd::testing
