/*
 * Opens the import window and three tool dialogs over the shell, fills in sample values and saves
 * a picture of each. The dialogs are shown without a modal loop, so the code goes straight on;
 * SaveDialog leaves them open, and the caller hides or destroys each before the next.
 */
#include "tool_windows.h"

#include "dealer_windows.h"
#include "picture.h"

#include "frame/tools/no_copies.h"
#include "frame/tools/progwin.h"
#include "frame/tools/reindex.h"

#include "gui/controls.h"
#include "gui/shellwindow.h"

#include <QApplication>

namespace screenshots {
namespace {

void Settle() {
    // Several rounds, since handling one event can post others, such as a layout followed by a
    // repaint.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool SaveDialog(gui::WINDOW& window, const QString& folder, const QString& name) {
    window.Handle()->show();
    Settle();
    return Save(Framed(window.Handle()), folder, name);
}

}  // namespace

bool SaveToolWindows(gui::SHELLWINDOW* shell, const QString& folder) {
    bool ok = SaveChild(shell, "DOWNLOAD_FILE", folder, "import-file.png", nullptr);

    tools::REINDEX reindex(shell);
    reindex.ControlAs<gui::COMBOBOXEX>("CBDATABASES")->TextValue("All Tables");
    ok = SaveDialog(reindex, folder, "reindex-tables.png") && ok;
    reindex.Handle()->hide();

    auto* progress = new tools::PROGWIN(shell, true);
    progress->Caption("Packing ETCH Database");
    progress->Control("MESSAGE")->Caption("Packing. Please Wait...");
    // 50 of 200 puts the main bar at 25 %.
    progress->UPDATE(50, 200);
    // The sub bar's total is set before its step, which then stands at 2 of 3.
    progress->BARSUBTOTAL = 3;
    progress->UPDATESUB(2);
    ok = SaveDialog(*progress, folder, "progress-window.png") && ok;
    progress->Destroy();

    tools::NO_COPIES copies(shell);
    copies.Control("MNO_COPIES")->TextValue("2");
    ok = SaveDialog(copies, folder, "report-copies.png") && ok;
    copies.Handle()->hide();
    Settle();
    return ok;
}

}  // namespace screenshots
