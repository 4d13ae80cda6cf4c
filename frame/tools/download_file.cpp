/*
 * Builds the import window and runs its one action. The button's handler takes a file name from
 * the dialog, opens RFILE, lets the table append the file itself, and puts the outcome in a box.
 * The optional table given to the constructor is only attached to the window; the import opens its
 * own.
 */
#include "frame/tools/download_file.h"

#include "frame/forms/table_open.h"
#include "frame/msgbox.h"

#include "gui/opendialog.h"
#include "gui/registry.h"

#include "tables/registry.h"

namespace tools {
namespace {
const gui::ClassRegistration<DOWNLOAD_FILE> registration("DOWNLOAD_FILE");
}  // namespace

DOWNLOAD_FILE::DOWNLOAD_FILE(QObject* owner, std::shared_ptr<rdd::DBSERVER> table) : DATAWINDOW(owner) {
    SetName("DOWNLOAD_FILE");
    PREINIT();
    Create("Download_File");
    Caption("Import File");
    HyperLabel(gui::HYPERLABEL("DOWNLOAD_FILE", "Import File"));
    EnterMovesToNextField(false);
    if (table) Use(std::move(table));
    // The name is that of the button in the "Download_File" template; the two must change
    // together.
    RegisterMethod("PUSHBUTTON1", [this] { PUSHBUTTON1(); });
    POSTINIT();
}

void DOWNLOAD_FILE::PUSHBUTTON1() {
    gui::OPENDIALOG dialog(this, "*.csv");
    if (!dialog.Show()) return;
    const std::string file = dialog.FileName();
    // One attempt, shared and read-write (the class's defaults).
    std::unique_ptr<rdd::DBSERVER> rfile = tables::MakeTable("RFILE", rt::Value(), rt::Value(true));
    if (!rfile) return;
    if (rfile->Status()) {
        frame::MYINFOBOX(forms::StatusText(*rfile), this);
        return;
    }
    const bool appended = rfile->AppendDelimited(file, ",");
    // Taken before Close, while the table still holds the outcome of the append.
    const std::string why = forms::StatusText(*rfile);
    rfile->Close();
    frame::MYINFOBOX(appended ? std::string("Yes") : why, this);
}

}  // namespace tools
