#pragma once
// STDDATAWINDOW: the general browse window over any DBF file: the table's
// fields in a form (a label and an entry each) or in a grid, its own
// STANDARDSHELLMENU with tool bar and accelerators above them. The tool
// bar shows which view is on: Form View or Browse View pressed.
#include "gui/datawindow.h"

#include "rdd/dbserver.h"

#include <memory>
#include <string>

namespace frame {

class STDDATAWINDOW : public gui::DATAWINDOW {
public:
    // Opens `fileName` (shared by default, read-only when asked) unless a
    // table object is given.
    STDDATAWINDOW(gui::WINDOW* owner, const std::string& fileName, bool readOnly,
                  std::shared_ptr<rdd::DBSERVER> table = nullptr);

    // Closes the table, then the window.
    void FILECLOSE();
    // Prints the rows on the owner shell's printing device.
    void FILEPRINT();
    bool VIEWFORM();
    bool VIEWTABLE();
    // Closes every child window of the owner shell.
    void CLOSEALLCHILDREN();

    // A menu event: the window's own method, else the owner shell's, else
    // a window of the class of that name owned by this window.
    bool DispatchEvent(std::string_view eventName) override;

    // A change that the table refused (a row locked elsewhere, a read-only
    // table, a value of the wrong kind) is said in a box; the entry or
    // cell shows what the table holds.
    void ControlEdited(gui::CONTROL& control) override;
    void BrowserWriteRefused(std::string_view field, CellRefusal why) override;
    // So is an insert or a delete that the table refused.
    void ChangeRefused() override { ReportRefused({}, CellRefusal::TableRefused); }

private:
    void ReportRefused(std::string_view field, CellRefusal why);
};

}  // namespace frame
