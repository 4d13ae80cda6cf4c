/*
 * Registers the dialog's template and class by name, then does the whole job during construction.
 * The constructor ends by calling POSTINIT, which makes the transfer file and closes the dialog,
 * so a later Show finds it closed and returns at once.
 */
#include "frame/reports/expor_file.h"

#include "frame/reports/transfer_file.h"

#include "gui/registry.h"
#include "gui/resource.h"

namespace reports {
namespace {

const gui::Registration dialog(gui::DialogTemplate{
    "Expor_file", "Export File", 181, 74, gui::WindowStyle::Caption | gui::WindowStyle::SysMenu |
                                              gui::WindowStyle::ModalFrame,
    "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = gui::ControlKind::PushButton, .name = "PBDONE", .text = "Done", .x = 64, .y = 50,
         .width = 54, .height = 14, .style = gui::ItemStyle::Default},
    }});

const gui::ClassRegistration<EXPOR_FILE> registration("EXPOR_FILE");

}  // namespace

EXPOR_FILE::EXPOR_FILE(QObject* owner) : DATADIALOG(owner, false) {
    SetName("EXPOR_FILE");
    PREINIT();
    Create("Expor_file");
    Caption("Export File");
    HyperLabel(gui::HYPERLABEL("EXPOR_FILE", "Export File"));
    RegisterMethod("PBDONE", [this] { PBDONE(); });
    POSTINIT();
}

void EXPOR_FILE::POSTINIT() {
    // The result is dropped because MakeTransferFile has already told the clerk the outcome, and
    // the dialog ends either way.
    MakeTransferFile();
    EndWindow();
}

void EXPOR_FILE::Show(int state) {
    if (IsClosed()) return;
    DATADIALOG::Show(state);
}

}  // namespace reports
