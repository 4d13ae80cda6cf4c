#pragma once
// Tools > "Report (TP)": the "Import File" window. Its one button, "Select
// File", appends the lines of a comma-delimited file the clerk picks to the
// table RFILE (fields DTE, NAME, AMOUNT, ten characters each), one row per
// line; "Yes" says the rows are in. The window stays open for the next file.
#include "gui/datawindow.h"

#include <memory>

namespace tools {

class DOWNLOAD_FILE : public gui::DATAWINDOW {
public:
    explicit DOWNLOAD_FILE(QObject* owner, std::shared_ptr<rdd::DBSERVER> table = nullptr);
    // The import. A cancelled file dialog does nothing; a file that cannot
    // be read or an RFILE that cannot be opened shows why in an
    // "Information" box. RFILE is closed on every path.
    void PUSHBUTTON1();
};

}  // namespace tools
