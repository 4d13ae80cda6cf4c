/*
 * Drives the contract windows through the shell and goes to their tables directly. Open sends a
 * menu command or a class name to the shell, then picks the window out of the shell's children by
 * type and name; TypeInto fills its controls. AddSampleRows and Rows bypass the windows and work
 * on a table object from tables::MakeTable, which each of them closes when done.
 */
#include "contract_fixture.h"

#include "gui/controls.h"
#include "gui/datawindow.h"
#include "tables/registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace vehicletest {

gui::DATAWINDOW* ContractTest::Open(const char* className, int menuItem) {
    if (menuItem) Shell()->MenuCommand(menuItem);
    else Shell()->DispatchEvent(className);
    gui::DATAWINDOW* found = nullptr;
    // The loop runs to the end, so of several children with this name the last one listed is
    // returned.
    for (gui::WINDOW* w : Shell()->ChildWindows())
        if (auto* d = dynamic_cast<gui::DATAWINDOW*>(w); d && d->Name() == className) found = d;
    return found;
}

void ContractTest::TypeInto(gui::WINDOW& w, const char* control, const std::string& text) {
    if (auto* box = w.ControlAs<gui::COMBOBOXEX>(control)) {
        QLineEdit* edit = box->Combo()->lineEdit();
        ASSERT_NE(edit, nullptr) << control << " takes no typing";
        edit->selectAll();
        // Typed keys replace the selected text, but an empty text sends no key, so Delete has to
        // clear the field.
        if (text.empty()) QTest::keyClick(edit, Qt::Key_Delete);
        else QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
        return;
    }
    Type(w, control, text);
}

void ContractTest::AddSampleRows(const char* table) {
    auto t = tables::MakeTable(table);
    ASSERT_TRUE(t && !t->Status()) << table;
    for (const char* name : {"SMITH", "JONES", "BROWN"}) {
        ASSERT_TRUE(t->Append());
        t->FieldPut("DLR_ID", rt::Value(7));
        t->FieldPut("NAME", rt::Value(name));
        t->FieldPut("APP_DTE", rt::Value(kContractDay));
    }
    t->Commit();
    t->Close();
}

std::vector<std::map<std::string, std::string>> ContractTest::Rows(const char* table) {
    std::vector<std::map<std::string, std::string>> rows;
    auto t = tables::MakeTable(table, rt::Value(), rt::Value(true), rt::Value(true));
    // A table that does not open gives the same empty result as a table without rows.
    if (!t || t->Status()) return rows;
    for (t->GoTop(); !t->Eof(); t->SkipNext()) {
        std::map<std::string, std::string> row;
        for (const rdd::DbField& f : t->Fields()) row[f.name] = rt::RTrim(t->FieldGet(f.name).ToString());
        // The table class's name for the date, whichever file field holds it.
        row["APP_DTE"] = t->FieldGet("APP_DTE").ToString();
        rows.push_back(std::move(row));
    }
    t->Close();
    return rows;
}

}  // namespace vehicletest
