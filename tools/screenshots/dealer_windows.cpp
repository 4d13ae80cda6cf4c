/*
 * Pictures the dealer windows over four sample dealers, and supplies two helpers that the other
 * picture sources use: one fills the dealer table, the other opens a child window by class name,
 * pictures the shell around it and closes it again. The dealers have to be written before a window
 * opens over them. A failed picture makes the result false but does not stop the ones after it.
 */
#include "dealer_windows.h"

#include "picture.h"
#include "sample_folder.h"

#include "frame/dealers/search_window.h"
#include "frame/dealers/dealer_selection.h"

#include "gui/datawindow.h"
#include "gui/shellwindow.h"
#include "tables/name.h"

#include <QApplication>


namespace screenshots {
namespace {

// Lets pending layout and paint work finish, including events posted by other events.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct SampleDealer {
    long number;
    const char *name, *address, *csz, *phone, *cna, *etch;
};

// Number 1 and its account BAY01 are also used by the sample contracts of other windows, so change
// them together. Dealer 3 has no CNA and dealer 4 no etch account, which shows how blank fields
// look.
constexpr SampleDealer kDealers[] = {
    {1, "BAYSIDE AUTO SALES", "1200 HARBOR BLVD", "PORT CITY CA 90210", "555-201-3344", "C1001", "BAY01"},
    {2, "FIRST STREET MOTORS", "45 FIRST ST", "SPRINGFIELD IL 62701", "555-330-1200", "C1002", "FSM02"},
    {3, "VALLEY FORD LINCOLN", "9800 VALLEY RD", "GREEN VALLEY AZ 85614", "555-777-0199", "", "VFL03"},
    {4, "NORTHSIDE CHEVROLET", "300 NORTH AVE", "LAKE TOWN MN 55110", "555-612-4545", "C1004", ""},
};

}  // namespace

void AddSampleDealers(SampleFolder& folder) {
    folder.MakeTable("NAME");
    tables::NAME t;
    for (const SampleDealer& d : kDealers) {
        t.Append();
        t.FieldPut("ID_NO", rt::Value(d.number));
        t.FieldPut("NAME", rt::Value(d.name));
        t.FieldPut("ADDRESS", rt::Value(d.address));
        t.FieldPut("CSZ", rt::Value(d.csz));
        t.FieldPut("PHONE", rt::Value(d.phone));
        t.FieldPut("CNA", rt::Value(d.cna));
        t.FieldPut("ETCH_ID", rt::Value(d.etch));
    }
    t.Commit();
}

// `fill` may be null for a window shown as it opens. Being a plain function pointer, it takes a
// lambda only if that captures nothing.
bool SaveChild(gui::SHELLWINDOW* shell, const char* className, const QString& folder, const QString& name,
               void (*fill)(gui::WINDOW&)) {
    if (!shell->DispatchEvent(className)) return false;
    // The window just opened is taken to be the last in the shell's list.
    gui::WINDOW* child = shell->ChildWindows().back();
    if (fill) fill(*child);
    Settle();
    const bool ok = Save(Framed(shell->Handle()), folder, name);
    child->Destroy();
    Settle();
    return ok;
}

bool SaveDealerWindows(gui::SHELLWINDOW* shell, const QString& folder) {
    SampleFolder sample;
    AddSampleDealers(sample);
    bool ok = true;

    // A local object that is hidden after its picture, unlike the selection below, which is made
    // with new and ended by Destroy.
    dealers::SEARCHDEALER list(shell);
    list.Handle()->show();
    list.List()->SelectItem(1);
    Settle();
    ok = Save(Framed(list.Handle()), folder, "dealer-search.png") && ok;
    list.Handle()->hide();

    // The selection after a search has chosen a dealer.
    auto* selection = new dealers::DEALERSELECTION(shell);
    selection->Show();
    // Puts FIRST STREET MOTORS, the second sample dealer, in the window by assigning its name,
    // without running a search.
    selection->MNAME(rt::Value(kDealers[1].name));
    Settle();
    ok = Save(Framed(selection->Handle()), folder, "dealer-selection-chosen.png") && ok;
    selection->Destroy();

    ok = SaveChild(shell, "NEW_DEALER", folder, "new-dealer.png", [](gui::WINDOW& w) {
        // Unchecked, so the class named in the call must be a DATAWINDOW.
        auto& data = static_cast<gui::DATAWINDOW&>(w);
        data.FieldPut("MNAME", rt::Value("HILLTOP IMPORTS"));
        data.FieldPut("MADDRESS", rt::Value("77 SUMMIT DR"));
    }) && ok;
    ok = SaveChild(shell, "EDIT_DEALER", folder, "edit-dealer.png", nullptr) && ok;
    return ok;
}

}  // namespace screenshots
