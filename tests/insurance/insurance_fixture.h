#pragma once
// What the insurance window tests share: the frame's table folder, the
// windows opened as the clerk opens them (a menu item, or the class name
// for the windows that no menu item opens), and the rows of a table file
// read back byte for byte, so that a blank field is told from a 0.
#include "frame_fixture.h"

#include "gui/window.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace insurancetest {

// One row as the DBF file holds it: each field's text (character fields
// without their trailing blanks, numbers without their leading ones, dates
// as YYYYMMDD; a field never written is "").
struct StoredRow {
    std::map<std::string, std::string> fields;
    bool deleted = false;
    bool operator==(const StoredRow&) const = default;
};
void PrintTo(const StoredRow& row, std::ostream* os);

// Every row of the file in record order, deleted ones included.
std::vector<StoredRow> Stored(const std::string& file);

class InsuranceTest : public frametest::FrameTest {
protected:
    InsuranceTest();
    ~InsuranceTest() override;
    // Chooses the menu item, or with item 0 has the shell dispatch the
    // class name; the new window of that class, shown.
    gui::WINDOW* Open(const char* className, int menuItem);
    // Ctrl+D pressed where the focus is.
    static void CtrlD(gui::WINDOW& w);
};

}  // namespace insurancetest
