#pragma once
// What the etch window tests share: the frame's table folder with three
// dealers, and the etch rows as the file holds them.
#include "frame_fixture.h"

#include "gui/window.h"

#include "runtime/date.h"

#include <string>
#include <vector>

namespace vehicletest {

// Dealer 12 has the etch account AB12, dealer 13 none; 99 is no dealer.
inline constexpr long kBayside = 12, kNoAccount = 13, kNoDealer = 99;

// One etch row as stored (texts without trailing blanks).
struct EtchRow {
    long dealer = 0;
    std::string account, fname, lname, vin, code, status;
    rt::Date date;
    double amount = 0;
    long term = 0;
    bool commissionPaid = false;
    bool deleted = false;
    bool operator==(const EtchRow&) const = default;
};
void PrintTo(const EtchRow& r, std::ostream* os);

class EtchTest : public frametest::FrameTest {
public:
    // A row written straight into the etch table; its record number.
    static long AddEtch(const EtchRow& row);
    // Every row of the file in record order, deleted ones included.
    static std::vector<EtchRow> EtchRows();

protected:
    EtchTest();
    ~EtchTest() override;
};

}  // namespace vehicletest
