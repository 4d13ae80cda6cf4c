/*
 * Fills a sample folder with dealers and etch contracts, makes dealer 1 current and pictures the
 * add window once and the edit window three times: as opened, in its search, and after a search
 * that finds a row. SaveChild opens a new window for each picture and destroys it afterwards, so
 * no state carries over and the last picture has to enter the search again. The current dealer is
 * a shared global and is restored at the end.
 */
#include "etch_windows.h"

#include "dealer_windows.h"
#include "sample_folder.h"

#include "frame/session.h"
#include "vehicle/editetch.h"

#include "gui/controls.h"
#include "gui/datawindow.h"
#include "gui/shellwindow.h"
#include "tables/etch.h"

namespace screenshots {
namespace {

struct SampleContract {
    const char *lname, *vin, *code;
    double amount;
    long term;
};

// The second row is the one the last picture searches for, by OKAFOR and 118C77; the texts there
// must match it.
constexpr SampleContract kContracts[] = {
    {"HENDERSON", "4F2093", "AFI-100231", 299.00, 5},
    {"OKAFOR", "118C77", "AFI-100232", 249.50, 3},
    {"MARTINEZ-GARCIA", "A90B12", "AFI-100233", 299.00, 5},
};

void AddSampleContracts(SampleFolder& folder) {
    folder.MakeTable("ETCH");
    tables::ETCH t;
    for (const SampleContract& c : kContracts) {
        t.Append();
        // Dealer 1 and account BAY01 are those of the first sample dealer, and 1 is also the
        // number made current below.
        t.FieldPut("DLR_ID", rt::Value(1));
        t.FieldPut("ETCH_ID", rt::Value("BAY01"));
        t.FieldPut("APP_DTE", rt::Value(rt::Date::FromYmd(2006, 3, 7)));
        t.FieldPut("FNAME", rt::Value("BAY01_372006"));
        t.FieldPut("LNAME", rt::Value(c.lname));
        t.FieldPut("VIN", rt::Value(c.vin));
        t.FieldPut("ETCH_CDE", rt::Value(c.code));
        t.FieldPut("E_STATUS", rt::Value("A"));
        t.FieldPut("AMT_DUE", rt::Value::Decimal(c.amount, 2));
        t.FieldPut("COMM_PD", rt::Value(false));
        t.FieldPut("TERM", rt::Value(c.term));
    }
    t.Commit();
}

// The cast is unchecked, so `w` must be a DATAWINDOW, as the windows opened here are taken to be.
void Put(gui::WINDOW& w, const char* field, const rt::Value& value) {
    static_cast<gui::DATAWINDOW&>(w).FieldPut(field, value);
}

}  // namespace

bool SaveEtchWindows(gui::SHELLWINDOW* shell, const QString& folder) {
    SampleFolder sample;
    AddSampleDealers(sample);
    AddSampleContracts(sample);
    const long previousDealer = frame::CURRENT_DLR_ID;
    frame::CURRENT_DLR_ID = 1;
    bool ok = true;
    ok = SaveChild(shell, "ADDETCH", folder, "add-etch.png", [](gui::WINDOW& w) {
        Put(w, "MAPP_DTE", rt::Date::FromYmd(2006, 3, 7));
        Put(w, "MLNAME", "WASHINGTON");
        Put(w, "METCH_CDE", "AFI-100234");
        Put(w, "MVIN", "7G4410");
        Put(w, "MTERM", 5);
        Put(w, "MAMT_DUE", rt::Value::Decimal(299, 2));
    }) && ok;
    ok = SaveChild(shell, "EDITETCH", folder, "edit-etch.png", nullptr) && ok;
    ok = SaveChild(shell, "EDITETCH", folder, "edit-etch-search.png", [](gui::WINDOW& w) {
        static_cast<vehicle::EDITETCH&>(w).PDFINDVIN();
    }) && ok;
    // After a search by name and VIN: the row found, both find buttons offered.
    ok = SaveChild(shell, "EDITETCH", folder, "edit-etch-found.png", [](gui::WINDOW& w) {
        auto& edit = static_cast<vehicle::EDITETCH&>(w);
        // The search is entered first, then the name and VIN are typed, and only then does
        // PBSEARCH run, since it needs both values in place.
        edit.PDFINDVIN();
        Put(w, "MLNAME", "OKAFOR");
        Put(w, "MVIN", "118C77");
        edit.PBSEARCH();
    }) && ok;
    frame::CURRENT_DLR_ID = previousDealer;
    return ok;
}

}  // namespace screenshots
