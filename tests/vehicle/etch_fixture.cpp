/*
 * Carries etch contracts between plain EtchRow values and the ETCH table, so a test can seed the
 * file and later compare all of it with an expected list. The fixture's constructor sets up the
 * dealers and the session's dealer before a test body runs, and its destructor resets the session
 * globals, which would otherwise carry over into the next test. Rows are written through the table
 * class but read back through a separate DBSERVER.
 */
#include "etch_fixture.h"

#include "frame/session.h"

#include "gui/controls.h"
#include "rdd/dbserver.h"
#include "tables/etch.h"

namespace vehicletest {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// EtchRow's namespace.
void PrintTo(const EtchRow& r, std::ostream* os) {
    *os << "{" << r.dealer << " " << r.account << " " << r.date.ToString() << " fname=" << r.fname << " "
        << r.lname << " " << r.vin << " " << r.code << " status=" << r.status << " " << r.amount << " term=" << r.term
        << (r.commissionPaid ? " paid" : "") << (r.deleted ? " deleted" : "") << "}";
}

EtchTest::EtchTest() {
    AddDealer(kBayside, "BAYSIDE AUTO", "AB12");
    AddDealer(kNoAccount, "NO ACCOUNT MOTORS");
    frame::CURRENT_DLR_ID = kBayside;
}

EtchTest::~EtchTest() {
    frame::CURRENT_DLR_ID = 0;
    frame::CURRENT_ETCH_ID.clear();
    rt::SetTodayForTesting(rt::Date());
}

long EtchTest::AddEtch(const EtchRow& row) {
    tables::ETCH t;  // the table class keeps its indexes up to date
    EXPECT_FALSE(t.Status());
    EXPECT_TRUE(t.Append());
    t.FieldPut("DLR_ID", rt::Value(row.dealer));
    t.FieldPut("ETCH_ID", rt::Value(row.account));
    t.FieldPut("APP_DTE", rt::Value(row.date));
    t.FieldPut("FNAME", rt::Value(row.fname));
    t.FieldPut("LNAME", rt::Value(row.lname));
    t.FieldPut("VIN", rt::Value(row.vin));
    t.FieldPut("ETCH_CDE", rt::Value(row.code));
    t.FieldPut("E_STATUS", rt::Value(row.status));
    t.FieldPut("AMT_DUE", rt::Value::Decimal(row.amount, 2));
    t.FieldPut("COMM_PD", rt::Value(row.commissionPaid));
    t.FieldPut("TERM", rt::Value(static_cast<long long>(row.term)));
    // The mark comes last, on a record that already has its fields, so a deleted row still reads
    // back with its full contents.
    if (row.deleted) t.Delete();
    const long recno = t.RecNo();
    t.Commit();
    return recno;
}

std::vector<EtchRow> EtchTest::EtchRows() {
    // Deleted records have to be visible to the walk below. The setting lies outside the table
    // object, so it is put back to true before returning, whatever it was on entry.
    rt::SetDeleted(false);
    std::vector<EtchRow> rows;
    {
        rdd::DBSERVER t("ETCH", true, true);
        for (t.GoTop(); !t.Eof(); t.SkipNext()) {
            // Character fields come back padded with blanks; untrimmed, "SMITH" would never equal
            // the stored name.
            auto text = [&](const char* f) { return rt::RTrim(t.FieldGet(f).AsText()); };
            EtchRow r;
            r.dealer = static_cast<long>(t.FieldGet("DLR_ID").AsInt());
            r.account = text("ETCH_ID");
            r.fname = text("FNAME");
            r.lname = text("LNAME");
            r.vin = text("VIN");
            r.code = text("ETCH_CDE");
            r.status = text("E_STATUS");
            r.date = t.FieldGet("APP_DTE").AsDate();
            r.amount = t.FieldGet("AMT_DUE").AsNumber();
            r.term = static_cast<long>(t.FieldGet("TERM").AsInt());
            r.commissionPaid = t.FieldGet("COMM_PD").AsLogic();
            r.deleted = t.Deleted();
            rows.push_back(r);
        }
    }
    rt::SetDeleted(true);
    return rows;
}

}  // namespace vehicletest
