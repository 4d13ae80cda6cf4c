/*
 * A dialog whose button just ends it, together with a separate write to the control table.
 * UPDATECONTROLDBF takes row and number as arguments and does not look at the dialog's entry; it
 * opens, writes and closes the table within the one call.
 */
#include "frame/tools/no_copies.h"

#include "frame/locks.h"
#include "frame/msgbox.h"

#include "gui/registry.h"

#include "rdd/dbserver.h"

#include <memory>

namespace tools {
namespace {
const gui::ClassRegistration<NO_COPIES> registration("NO_COPIES");
constexpr int kOpenAttempts = 10, kLockTries = 3;
}  // namespace

NO_COPIES::NO_COPIES(QObject* owner, const rt::Value&) : DIALOGWINDOW(owner, true) {
    SetName("NO_COPIES");
    PREINIT();
    Create("No_Copies");
    Caption("Dialog Caption");
    HyperLabel(gui::HYPERLABEL("NO_COPIES", "Dialog Caption"));
    RegisterMethod("PUSHBUTTON1", [this] { PUSHBUTTON1(); });
    POSTINIT();
}

void NO_COPIES::PUSHBUTTON1() { EndDialog(0); }

bool NO_COPIES::UPDATECONTROLDBF(int32_t recno, int32_t copies) {
    std::unique_ptr<rdd::DBSERVER> table;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        table = std::make_unique<rdd::DBSERVER>("QZT_CTRL", true);
        // Leaves at the first open without an error. After ten failures `table` holds the last
        // attempt, whose status gives the text of the box below.
        if (!table->Status()) break;
    }
    if (table->Status()) {
        frame::MYERRORBOX(table->Status()->Description(), this);
        table->Close();
        return false;
    }
    // Written only under the row's lock, as every other write of the program.
    bool written = table->GoTo(recno) && frame::RECORDLOCK(*table, kLockTries) &&
                   table->FieldPut("RI_COPIES", rt::Value(long(copies))) && table->Commit();
    // Reached whether or not the chain above got through: it stops at its first failure, so a row
    // not found or not locked is never written.
    table->Close();
    return written;
}

}  // namespace tools
