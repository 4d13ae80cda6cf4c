/*
 * Writes sample rows for four insurance tables, makes dealer 1 current and pictures five add
 * windows with values typed in and four edit windows as they open. Windows that live inside the
 * shell go through SaveChild, which pictures the whole shell; the two GAP_PIN dialogs go through
 * SaveDialog, which pictures them alone. Rows and typed values are both lists of field name and
 * value, so one window or table differs from the next in data only. The shared current dealer is
 * put back at the end.
 */
#include "insurance_windows.h"

#include "dealer_windows.h"
#include "picture.h"
#include "sample_folder.h"

#include "frame/session.h"

#include "gui/datawindow.h"
#include "gui/shellwindow.h"
#include "rdd/dbserver.h"
#include "tables/registry.h"

#include <QApplication>

#include <initializer_list>
#include <utility>

namespace screenshots {
namespace {

using Fields = std::initializer_list<std::pair<const char*, rt::Value>>;

// One fixed date for the rows and the typed values, so the pictures do not change with the day
// they are made.
const rt::Date kDay = rt::Date::FromYmd(2006, 3, 7);
// Fixes two decimals, so 395 is stored as 395.00.
rt::Value Amount(double d) { return rt::Value::Decimal(d, 2); }

// Makes the table and appends one record for each list. An initializer list does not own its
// elements, so the rows are good only during the call and must not be kept.
void AddRows(SampleFolder& folder, const char* table, std::initializer_list<Fields> rows) {
    folder.MakeTable(table);
    std::unique_ptr<rdd::DBSERVER> t = tables::MakeTable(table);
    for (const Fields& row : rows) {
        t->Append();
        // The number that SaveInsuranceWindows makes current; each row gets it here, so the lists
        // leave it out.
        t->FieldPut("DLR_ID", rt::Value(1));
        for (const auto& [field, value] : row) t->FieldPut(field, value);
    }
    t->Commit();
}

// Field names differ between the tables and must be those of the table named: the date is APP_DTE
// in GAP, CT_DTE in GAP_SG and APP_DATE in GAP_PIN. A field that a row leaves out, such as PREFIX
// in the second GAP row, stays as Append made it.
void AddSampleContracts(SampleFolder& folder) {
    AddRows(folder, "ZARVO",
            {{{"NAME", "HENDERSON"}, {"POL_NO", "CL-20411"}, {"CLPREM", Amount(412.80)}, {"AHPREM", Amount(233.15)}},
             {{"NAME", "OKAFOR"}, {"POL_NO", "CL-20412"}, {"CLPREM", Amount(298.00)}, {"AHPREM", Amount(0)}},
             {{"NAME", "MARTINEZ-GARCIA"}, {"POL_NO", "CL-19873"}, {"CCLPREM", Amount(120.40)}, {"CAHPREM", Amount(61.75)}}});
    AddRows(folder, "GAP",
            {{{"APP_DTE", kDay}, {"NAME", "HENDERSON"}, {"PREFIX", "GW"}, {"WAV_NO", "88120"}, {"TERM", 60}, {"REM_DUE", Amount(395)}},
             {{"APP_DTE", kDay}, {"NAME", "OKAFOR"}, {"WAV_NO", "88121"}, {"TERM", 72}, {"REM_DUE", Amount(425)}}});
    AddRows(folder, "GAP_SG",
            {{{"CT_DTE", kDay}, {"NAME", "HENDERSON"}, {"PRODUCT", "GAP PLUS"}, {"TERM", 60}, {"REM_DUE", Amount(495)}},
             {{"CT_DTE", kDay}, {"NAME", "WASHINGTON"}, {"PRODUCT", "GAP"}, {"TERM", 48}, {"REM_DUE", Amount(395)}}});
    AddRows(folder, "GAP_PIN",
            {{{"NAME", "HENDERSON"}, {"APP_DATE", kDay}, {"MAKE", "FORD"}, {"MODEL", "F-150"}, {"YEAR", 2004},
              {"VIN", "4F2093"}, {"S_P", "S"}, {"REM_DUE", Amount(75)}},
             {{"NAME", "OKAFOR"}, {"APP_DATE", kDay}, {"MAKE", "CHEVROLET"}, {"MODEL", "TAHOE"}, {"YEAR", 2005},
              {"VIN", "118C77"}, {"S_P", "P"}, {"REM_DUE", Amount(95)}}});
}

// Sets the fields in list order, so a value that depends on another goes after it. The window must
// be a DATAWINDOW, as the cast does not check.
void Put(gui::WINDOW& w, Fields fields) {
    for (const auto& [field, value] : fields) static_cast<gui::DATAWINDOW&>(w).FieldPut(field, value);
}

// A dialog of the shell, pictured on its own.
bool SaveDialog(gui::SHELLWINDOW* shell, const char* className, const QString& folder, const QString& name,
                void (*fill)(gui::WINDOW&)) {
    // Nothing has been opened when this fails, so there is nothing to destroy.
    if (!shell->DispatchEvent(className)) return false;
    gui::WINDOW* dialog = shell->ChildWindows().back();
    if (fill) fill(*dialog);
    // Gives the dialog time to lay out and paint the filled values before it is pictured.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const bool ok = Save(Framed(dialog->Handle()), folder, name);
    dialog->Destroy();
    return ok;
}

}  // namespace

bool SaveInsuranceWindows(gui::SHELLWINDOW* shell, const QString& folder) {
    SampleFolder sample;
    AddSampleDealers(sample);
    AddSampleContracts(sample);
    // Kept so that the caller's choice of dealer survives the run; the windows below work with
    // dealer 1.
    const long previousDealer = frame::CURRENT_DLR_ID;
    frame::CURRENT_DLR_ID = 1;
    bool ok = true;
    // Each call stands before `&& ok`, so a failed picture is remembered without keeping the later
    // ones from being made.
    ok = SaveChild(shell, "ADD_CREDIT", folder, "add-credit.png", [](gui::WINDOW& w) {
        Put(w, {{"MNAME", "WASHINGTON"}, {"MPOL_NO", "CL-20413"}, {"MCLPREM", Amount(350.25)}, {"MAHPREM", Amount(198.40)}});
    }) && ok;
    ok = SaveChild(shell, "ADD_CANCEL", folder, "add-cancel.png", [](gui::WINDOW& w) {
        // Uses the name and policy number of the second ZARVO row, and 149.00 is half of that
        // row's CLPREM of 298.00.
        Put(w, {{"MNAME", "OKAFOR"}, {"MPOL_NO", "CL-20412"}, {"MCCLPREM", Amount(149.00)}});
    }) && ok;
    ok = SaveChild(shell, "ADD_GAP", folder, "add-gap.png", [](gui::WINDOW& w) {
        Put(w, {{"MAPP_DTE", kDay}, {"MNAME", "WASHINGTON"}, {"MWAV_NO", "88122"}, {"MTERM", 60}, {"MREM_DUE", Amount(395)}});
    }) && ok;
    ok = SaveChild(shell, "ADDGAP", folder, "add-safeguard.png", [](gui::WINDOW& w) {
        Put(w, {{"MCT_DTE", kDay}, {"MNAME", "OKAFOR"}, {"MPRODUCT", "GAP PLUS"}, {"MTERM", 72}, {"MREM_DUE", Amount(495)}});
    }) && ok;
    // Pictured alone, so the shell does not appear in this one.
    ok = SaveDialog(shell, "ADD_GAP_PIN", folder, "add-diversified-gap.png", [](gui::WINDOW& w) {
        Put(w, {{"MNAME", "WASHINGTON"}, {"MAPP_DATE", kDay}, {"MMAKE", "DODGE"}, {"MMODEL", "RAM 1500"},
                {"MYEAR", 2006}, {"MVIN", "7G4410"}, {"MS_P", "P"}, {"MREM_DUE", Amount(95)}});
    }) && ok;
    // From here on nothing is typed in; a null `fill` leaves the window as it opened over the
    // sample rows.
    ok = SaveChild(shell, "EDITCREDIT", folder, "edit-credit.png", nullptr) && ok;
    ok = SaveChild(shell, "EDITGAP", folder, "edit-gap.png", nullptr) && ok;
    ok = SaveChild(shell, "EDITGAP_SG", folder, "edit-safeguard.png", nullptr) && ok;
    ok = SaveDialog(shell, "EDIT_GAP_PIN", folder, "edit-diversified-gap.png", nullptr) && ok;
    frame::CURRENT_DLR_ID = previousDealer;
    return ok;
}

}  // namespace screenshots
