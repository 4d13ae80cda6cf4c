#pragma once
// What the tests of the contract windows (every vehicle product but etch)
// share: opening a window as the menu or the class name does, typing into
// entry fields and the plan box, sample rows, and a table's rows as the
// file holds them.
#include "etch_fixture.h"

#include "frame/forms/add_form.h"

#include <map>
#include <string>
#include <vector>

namespace vehicletest {

inline const rt::Date kContractDay = rt::Date::FromYmd(2006, 3, 7);

class ContractTest : public EtchTest {
protected:
    // The window of that class that the menu item opens (by name when the
    // item is 0); nullptr when none opened.
    gui::DATAWINDOW* Open(const char* className, int menuItem);
    // Types into an entry field or into the edit field of a drop-down box.
    static void TypeInto(gui::WINDOW& w, const char* control, const std::string& text);
    // Rows named SMITH, JONES and BROWN of dealer 7, through the table class.
    static void AddSampleRows(const char* table);
    // Every visible row of the table, each field's value as text without
    // trailing blanks (dates as the date setting writes them).
    static std::vector<std::map<std::string, std::string>> Rows(const char* table);
};

}  // namespace vehicletest
