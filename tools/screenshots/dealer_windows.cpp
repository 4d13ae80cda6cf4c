#include "dealer_windows.h"

#include "picture.h"

#include "frame/dealers/search_window.h"
#include "frame/dealers/dealer_selection.h"

#include "gui/datawindow.h"
#include "gui/shellwindow.h"
#include "rdd/dbserver.h"
#include "tables/name.h"

#include <QApplication>

#include <cstdlib>

#include <filesystem>

namespace screenshots {
namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct SampleDealer {
    long number;
    const char *name, *address, *csz, *phone, *cna, *etch;
};

constexpr SampleDealer kDealers[] = {
    {1, "BAYSIDE AUTO SALES", "1200 HARBOR BLVD", "PORT CITY CA 90210", "555-201-3344", "C1001", "BAY01"},
    {2, "FIRST STREET MOTORS", "45 FIRST ST", "SPRINGFIELD IL 62701", "555-330-1200", "C1002", "FSM02"},
    {3, "VALLEY FORD LINCOLN", "9800 VALLEY RD", "GREEN VALLEY AZ 85614", "555-777-0199", "", "VFL03"},
    {4, "NORTHSIDE CHEVROLET", "300 NORTH AVE", "LAKE TOWN MN 55110", "555-612-4545", "C1004", ""},
};

// The dealer table with its number index and the sample dealers, in a
// folder of its own made the current directory while it lives.
class SampleFolder {
public:
    SampleFolder() {
        namespace fs = std::filesystem;
        previous_ = fs::current_path();
        std::string templ = (fs::temp_directory_path() / "screenshots-XXXXXX").string();
        if (!mkdtemp(templ.data())) return;
        path_ = templ;
        fs::current_path(path_);
        const tables::TableDef& def = tables::NAME::Def();
        std::vector<rdd::DbField> fields;
        for (const tables::FieldDef& f : def.fields) fields.push_back({f.dbfName, f.type, f.length, f.decimals});
        rdd::DBSERVER::Create(def.fileName, fields);
        {
            rdd::DBSERVER t(def.fileName, false);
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
            for (const tables::IndexDef& index : def.indexes) t.CreateIndex(rdd::FILESPEC(index.file), index.keyExpression);
        }
    }
    ~SampleFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path previous_, path_;
};

// The shell with the child window of that class open in it.
bool SaveChild(gui::SHELLWINDOW* shell, const char* className, const QString& folder, const QString& name,
               void (*fill)(gui::WINDOW&)) {
    if (!shell->DispatchEvent(className)) return false;
    gui::WINDOW* child = shell->ChildWindows().back();
    if (fill) fill(*child);
    Settle();
    const bool ok = Save(Framed(shell->Handle()), folder, name);
    child->Destroy();
    Settle();
    return ok;
}

}  // namespace

bool SaveDealerWindows(gui::SHELLWINDOW* shell, const QString& folder) {
    SampleFolder sample;
    bool ok = true;

    dealers::SEARCHDEALER list(shell);
    list.Handle()->show();
    list.List()->SelectItem(1);
    Settle();
    ok = Save(Framed(list.Handle()), folder, "dealer-search.png") && ok;
    list.Handle()->hide();

    // The selection after a search has chosen a dealer.
    auto* selection = new dealers::DEALERSELECTION(shell);
    selection->Show();
    selection->MNAME(rt::Value(kDealers[1].name));
    Settle();
    ok = Save(Framed(selection->Handle()), folder, "dealer-selection-chosen.png") && ok;
    selection->Destroy();

    ok = SaveChild(shell, "NEW_DEALER", folder, "new-dealer.png", [](gui::WINDOW& w) {
        auto& data = static_cast<gui::DATAWINDOW&>(w);
        data.FieldPut("MNAME", rt::Value("HILLTOP IMPORTS"));
        data.FieldPut("MADDRESS", rt::Value("77 SUMMIT DR"));
    }) && ok;
    ok = SaveChild(shell, "EDIT_DEALER", folder, "edit-dealer.png", nullptr) && ok;
    return ok;
}

}  // namespace screenshots
