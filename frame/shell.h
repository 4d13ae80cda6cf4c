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

private:
    gui::PRINTINGDEVICE printer_;
};

}  // namespace frame
