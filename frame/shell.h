#pragma once
// The shell window: the program's frame with the main menu, a status bar
// with the time of day, and the child windows of the contracts.
#include "gui/printingdevice.h"
#include "gui/shellwindow.h"

namespace frame {

class STANDARDSHELLWINDOW : public gui::SHELLWINDOW {
public:
    explicit STANDARDSHELLWINDOW(QObject* owner);

    // Menu methods.
    void FILEEXIT();
    void WINDOWCASCADE();
    void WINDOWTILE();
    void SELECTDEALER();

    // The exit questions; a Yes to the second empties the contract tables.
    bool QUERYCLOSE() override;
    // Empties the contract tables without asking; names in an information
    // box the tables that could not be emptied.
    void CLEARTABLES();

    const gui::PRINTINGDEVICE& PrintingDevice() const { return printer_; }

    // The methods of a general shell, which the two general menus reach.
    // Asks for a DBF file and opens it in a browse window.
    void FILEOPEN();
    // A browse window over a file whose name ends in ".DBF" (any case);
    // other names, and tables that cannot be opened, get a message box.
    STANDARDSHELLWINDOW& DOOPENFILE(const std::string& fileName, bool readOnly);
    void FILEPRINTERSETUP();
    void WINDOWICON();
    STANDARDSHELLWINDOW& UNDERCONSTRUCTION();
    gui::PRINTINGDEVICE& PRINTER() { return printer_; }

private:
    void RegisterGeneralMethods();
    gui::PRINTINGDEVICE printer_;
};

}  // namespace frame
