/*
 * Works through a list of seven products: for each it writes sample contracts into the product's
 * table, opens the add window and then the edit window through the shell, and saves a picture of
 * each. What differs between products sits in that list, so the loop itself knows no product by
 * name. The dealers, the plans and the current dealer number are set up before the first window
 * opens, since the contracts all belong to dealer 1. The current dealer is a global shared with
 * the rest of the program, so its former value is put back at the end.
 */
#include "contract_windows.h"

#include "dealer_windows.h"
#include "picture.h"
#include "sample_folder.h"

#include "frame/session.h"

#include "gui/controls.h"
#include "gui/datadialog.h"
#include "gui/shellwindow.h"
#include "tables/registry.h"

#include <QApplication>
#include <QComboBox>

#include <utility>
#include <vector>

namespace screenshots {
namespace {

using Fields = std::vector<std::pair<const char*, rt::Value>>;

// One round of events can post new ones, such as a repaint after a layout change, so several
// rounds run before a picture is taken.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Two decimals are fixed here, so Money(449.5) stands for 449.50.
rt::Value Money(double d) { return rt::Value::Decimal(d, 2); }
// A day of March 2006, so Day(7) is 7 March 2006; the fixed month keeps the pictures the same from
// run to run.
rt::Value Day(int d) { return rt::Value(rt::Date::FromYmd(2006, 3, d)); }

// One product's table, its two window classes and its two picture files. The class names are what
// the shell's DispatchEvent is given, so they must match the windows exactly.
struct Product {
    const char* table;
    const char *addClass, *editClass;
    const char *addPicture, *editPicture;
    // Keyed by the table's field names, while `typed` uses the window's field names, which begin
    // with M here: a row has NAME where the add window has MNAME.
    std::vector<Fields> rows;  // sample contracts in the table
    Fields typed;              // what the add window shows typed in
};

// The list is built on the first call and then kept, so the returned reference stays valid. Its
// order is the order in which the pictures are made.
const std::vector<Product>& Products() {
    static const std::vector<Product> products = {
        {"TIRE", "ADDTIRE", "EDITTIRE", "add-tire.png", "edit-tire.png",
         {{{"NAME", rt::Value("HENDERSON")}, {"APP_DTE", Day(6)}, {"POL_NO", rt::Value(40021)}, {"TERM", rt::Value(36)},
           {"AMT_DUE", Money(325)}},
          {{"NAME", rt::Value("OKAFOR")}, {"APP_DTE", Day(7)}, {"POL_NO", rt::Value(40022)}, {"TERM", rt::Value(60)},
           {"AMT_DUE", Money(449.5)}}},
         {{"MAPP_DTE", Day(7)}, {"MNAME", rt::Value("WASHINGTON")}, {"MPOL_NO", rt::Value(40023)},
          {"MTERM", rt::Value(36)}, {"MAMT_DUE", Money(325)}}},
        {"DENT", "ADDDENT", "EDITDENT", "add-aul.png", "edit-aul.png",
         {{{"NAME", rt::Value("MARTINEZ-GARCIA")}, {"APP_DTE", Day(6)}, {"POL_NO", rt::Value("AUL-7781")},
           {"AMT_DUE", Money(89)}},
          {{"NAME", rt::Value("CHEN")}, {"APP_DTE", Day(7)}, {"POL_NO", rt::Value("AUL-7782")}, {"AMT_DUE", Money(89)}}},
         {{"MAPP_DTE", Day(7)}, {"MNAME", rt::Value("WASHINGTON")}, {"MPOL_NO", rt::Value("AUL-7783")},
          {"MAMT_DUE", Money(89)}}},
        {"PRE_PAY", "ADDPRE_PAY", "EDITPRE_PAY", "add-multishield.png", "edit-multishield.png",
         {{{"NAME", rt::Value("HENDERSON")}, {"APP_DTE", Day(6)}, {"POL_NO", rt::Value("4F209311")},
           {"AMT_DUE", Money(450)}, {"PREFIX", rt::Value("MS")}},
          {{"NAME", rt::Value("LEE")}, {"APP_DTE", Day(7)}, {"POL_NO", rt::Value("118C7702")}, {"AMT_DUE", Money(450)},
           {"PREFIX", rt::Value("MS")}}},
         {{"MAPP_DTE", Day(7)}, {"MNAME", rt::Value("WASHINGTON")}, {"MPREFIX", rt::Value("MS")},
          {"MPOL_NO", rt::Value("7G441055")}, {"MAMT_DUE", Money(450)}}},
        {"AUTOSAVE", "ADDAUTOSAVE", "EDITAUTOSAVE", "add-pro-certified.png", "edit-pro-certified.png",
         {{{"NAME", rt::Value("GARCIA")}, {"APP_DTE", Day(6)}, {"POL_NO", rt::Value(7654321)}, {"AMT_DUE", Money(195)},
           {"SVC_NO", rt::Value(88001)}},
          {{"NAME", rt::Value("PATEL")}, {"APP_DTE", Day(7)}, {"POL_NO", rt::Value(7654322)}, {"AMT_DUE", Money(195)}}},
         {{"MAPP_DTE", Day(7)}, {"MNAME", rt::Value("WASHINGTON")}, {"MPOL_NO", rt::Value(7654323)},
          {"MSVC_NO", rt::Value(88002)}, {"MAMT_DUE", Money(195)}}},
        {"COOLSOURCE", "ADDCOOLSOURCE", "EDITCOOLSOURCE", "add-cool-source.png", "edit-cool-source.png",
         {{{"NAME", rt::Value("HENDERSON")}, {"APP_DTE", Day(6)}, {"FWD", Money(50)}, {"TURBO", Money(0)},
           {"LUX", Money(25)}, {"AMT_DUE", Money(600)}},
          {{"NAME", rt::Value("OKAFOR")}, {"APP_DTE", Day(7)}, {"FWD", Money(0)}, {"TURBO", Money(75)},
           {"LUX", Money(0)}, {"AMT_DUE", Money(650)}}},
         {{"MAPP_DTE", Day(7)}, {"MNAME", rt::Value("WASHINGTON")}, {"MAMT_DUE", Money(600)}, {"MFWD", Money(50)},
          {"MTURBO", Money(0)}, {"MLUX", Money(25)}}},
        {"PAINT", "ADDPAINT", "EDITPAINT", "add-paint.png", "edit-paint.png",
         {{{"NAME", rt::Value("HENDERSON")}, {"APP_DTE", Day(6)}, {"POL_NO", rt::Value(1200345)}, {"VIN", rt::Value("4F2093")},
           {"COST", Money(199)}, {"PRT_COST", Money(0)}, {"SUR_CHG", Money(0)}, {"TERM", rt::Value(60)}},
          {{"NAME", rt::Value("OKAFOR")}, {"APP_DTE", Day(7)}, {"POL_NO", rt::Value(1200346)}, {"VIN", rt::Value("118C77")},
           {"COST", Money(199)}, {"PRT_COST", Money(50)}, {"SUR_CHG", Money(25)}, {"TERM", rt::Value(60)}}},
         {{"MAPP_DTE", Day(7)}, {"MNAME", rt::Value("WASHINGTON")}, {"MPOL_NO", rt::Value(1200347)},
          {"MVIN", rt::Value("7G4410")}, {"MTERM", rt::Value(60)}, {"MCOST", Money(199)}, {"MPRT_COST", Money(50)},
          {"MSUR_CHG", Money(0)}}},
        {"XFIT", "ADDFIT", "EDITFIT", "add-fit.png", "edit-fit.png",
         {{{"NAME", rt::Value("HENDERSON")}, {"APP_DTE", Day(6)}, {"POL_NO", rt::Value(4400012)}, {"VIN", rt::Value("4F2093")},
           {"COST", Money(399)}, {"DESC1", rt::Value("VALUE PACKAGE")}, {"TERM", rt::Value(60)}},
          {{"NAME", rt::Value("OKAFOR")}, {"APP_DTE", Day(7)}, {"POL_NO", rt::Value(4400013)}, {"VIN", rt::Value("118C77")},
           {"COST", Money(169)}, {"DESC1", rt::Value("PAINT & XMICROBE")}, {"TERM", rt::Value(36)}}},
         {{"MAPP_DTE", Day(7)}, {"MNAME", rt::Value("WASHINGTON")}, {"MPOL_NO", rt::Value(4400014)},
          {"MVIN", rt::Value("7G4410")}, {"MTERM", rt::Value(60)}, {"MCOST", Money(399)}}},
    };
    return products;
}

// Creates the product's table in the sample folder and fills it. The table has to be made before
// it is opened by name, and the rows are committed and the table closed before a window is opened
// over it.
void AddRows(SampleFolder& folder, const Product& p) {
    folder.MakeTable(p.table);
    auto t = tables::MakeTable(p.table);
    for (const Fields& row : p.rows) {
        t->Append();
        // Must equal the dealer number that SaveContractWindows makes current, so that the
        // contracts belong to the dealer the windows work for.
        t->FieldPut("DLR_ID", rt::Value(1));
        // Fields that a row does not name keep what Append gave them; the second AUTOSAVE row, for
        // example, sets no SVC_NO.
        for (const auto& [field, value] : row) t->FieldPut(field, value);
    }
    t->Commit();
    t->Close();
}

// The four descriptions include VALUE PACKAGE at 399, the same plan and cost as the first XFIT
// sample contract.
void AddPlans(SampleFolder& folder) {
    folder.MakeTable("PLANS");
    auto t = tables::MakeTable("PLANS");
    const std::pair<const char*, double> plans[] = {{"PAINT", 99}, {"XMICROBE", 99}, {"DENT", 199},
                                                    {"VALUE PACKAGE", 399}};
    for (const auto& [desc, cost] : plans) {
        t->Append();
        t->FieldPut("DESC", rt::Value(desc));
        t->FieldPut("COST", Money(cost));
    }
    t->Commit();
    t->Close();
}

// The window of that class opened as the menu opens it, after `fill`: a
// child window in the shell, a dialog on its own.
bool SaveWindow(gui::SHELLWINDOW* shell, const char* className, const QString& folder, const QString& name,
                const Fields& fill) {
    // Without an opened window there is nothing to fill or destroy, so a refused event ends this
    // picture alone and the caller goes on with the next.
    if (!shell->DispatchEvent(className)) return false;
    // Takes the window just opened to be the last in the shell's list. This relies on a successful
    // dispatch having added one.
    gui::WINDOW* child = shell->ChildWindows().back();
    // Null for a window that is not a data window. The pointer is used only inside the loop below,
    // so a class opened with a non-empty `fill` must be a DATAWINDOW, while an empty `fill` asks
    // nothing of it.
    auto* data = dynamic_cast<gui::DATAWINDOW*>(child);
    for (const auto& [field, value] : fill) data->FieldPut(field, value);
    // Windows without a CBPLAN control skip this. Index 3 is the fourth entry, counted from zero,
    // and it is chosen after the typed fields so that they cannot overwrite what the choice puts
    // in the window.
    if (auto* plan = child->ControlAs<gui::COMBOBOXEX>("CBPLAN")) plan->Combo()->setCurrentIndex(3);
    Settle();
    // Asked before Destroy, while the child still exists. A dialog is pictured by its own handle;
    // for a child window the whole shell is taken, with the child inside it.
    const bool dialog = dynamic_cast<gui::DATADIALOG*>(child) != nullptr;
    const bool ok = Save(Framed(dialog ? child->Handle() : shell->Handle()), folder, name);
    // Closed before the next window opens, so that it does not show up in the next picture of the
    // shell.
    child->Destroy();
    Settle();
    return ok;
}

}  // namespace

// Returns true only if each picture was saved. The sample folder is a local that outlives the
// windows, since SaveWindow destroys each one before it returns.
bool SaveContractWindows(gui::SHELLWINDOW* shell, const QString& folder) {
    SampleFolder sample;
    AddSampleDealers(sample);
    AddPlans(sample);
    const long previousDealer = frame::CURRENT_DLR_ID;
    frame::CURRENT_DLR_ID = 1;
    bool ok = true;
    for (const Product& p : Products()) {
        AddRows(sample, p);
        // The call stands left of `&& ok`, so it runs even after an earlier failure; the other way
        // round, one failed picture would skip the ones that follow.
        ok = SaveWindow(shell, p.addClass, folder, p.addPicture, p.typed) && ok;
        // The empty list types nothing in, so the edit window is pictured as it opens over the
        // rows added above.
        ok = SaveWindow(shell, p.editClass, folder, p.editPicture, {}) && ok;
    }
    frame::CURRENT_DLR_ID = previousDealer;
    return ok;
}

}  // namespace screenshots
