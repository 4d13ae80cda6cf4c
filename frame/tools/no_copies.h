#pragma once
// NO_COPIES: a small modal dialog that asks for a number of copies to
// print (its OK only closes it), and UPDATECONTROLDBF, which writes a number
// of copies into one row of the report runtime's control table
// "QZT_CTRL.dbf" (field RI_COPIES; row n is report n).
#include "gui/dialogwindow.h"

#include "runtime/value.h"

#include <cstdint>

namespace tools {

class NO_COPIES : public gui::DIALOGWINDOW {
public:
    explicit NO_COPIES(QObject* owner, const rt::Value& extra = {});
    void PUSHBUTTON1();
    // True when row `recno` was found, locked and written. The table is
    // the runtime's: where it cannot be opened, an error box says why and
    // nothing is made.
    bool UPDATECONTROLDBF(int32_t recno, int32_t copies);
};

}  // namespace tools
