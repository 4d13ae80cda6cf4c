#pragma once
// The application object: the start-up sequence, the emptiness check of
// the contract tables that decides the current dealer, and the dealer-name
// look-up.
#include "gui/app.h"

#include <string>

namespace frame {

class STANDARDSHELLWINDOW;

class APP : public gui::APP {
public:
    // Start-up pictures, the shell, the current dealer and the caption, the
    // date epoch, the two "qzt.ini" entries, then the main loop.
    void START() override;
    // Shows the start-up picture twice.
    void INITIALIZE();
    // True when no contract table of the check holds a visible row; else
    // CURRENT_DLR_ID is the first such row's dealer number.
    bool ISTABLESEMPTY();
    // The name of dealer CURRENT_DLR_ID as stored, "" when there is none.
    // Throws gui::OperationAbandoned (after an information box) when the
    // dealer table cannot be opened.
    std::string GETDEALERNAME();

    STANDARDSHELLWINDOW* Shell() const { return shell_; }

private:
    STANDARDSHELLWINDOW* shell_ = nullptr;
};

// The folder written as "DataDir" and "LibDir": the folder of the tables
// (the work directory), ending in "/".
std::string WorkFolder();

}  // namespace frame
