// The shell's methods of a general shell: open a table file in a browse
// window, printer set-up, arranging icons, a placeholder.
#include "frame/shell.h"

#include "frame/msgbox.h"
#include "frame/stddatawindow.h"

#include "gui/opendialog.h"
#include "gui/textbox.h"

namespace frame {

void STANDARDSHELLWINDOW::RegisterGeneralMethods() {
    RegisterMethod("FILEOPEN", [this] { FILEOPEN(); });
    RegisterMethod("FILEPRINTERSETUP", [this] { FILEPRINTERSETUP(); });
    RegisterMethod("WINDOWICON", [this] { WINDOWICON(); });
    RegisterMethod("UNDERCONSTRUCTION", [this] { UNDERCONSTRUCTION(); });
}

void STANDARDSHELLWINDOW::FILEOPEN() {
    gui::OPENDIALOG dialog(this, "*.dbf");
    dialog.ReadOnlyBox(true);
    dialog.Show();
    if (dialog.FileName().empty()) return;
    DOOPENFILE(dialog.FileName(), dialog.ReadOnly());
}

STANDARDSHELLWINDOW& STANDARDSHELLWINDOW::DOOPENFILE(const std::string& fileName, bool readOnly) {
    const bool accepted = fileName.size() > 3 && rt::Upper(fileName.substr(fileName.size() - 4)) == ".DBF";
    if (!accepted) {
        gui::TEXTBOX box(this, "File Open Error", "Cannot open " + fileName + " - Not a DBF file");
        box.Type(0);
        box.Show();
        return *this;
    }
    auto* window = new STDDATAWINDOW(this, fileName, readOnly);
    if (const rdd::HYPERLABEL* status = window->Server()->Status()) {
        // A table that cannot be opened gets no window, only the reason.
        const std::string reason = status->Description();
        delete window;
        MYINFOBOX(reason, this);
        return *this;
    }
    window->ViewAs(gui::DATAWINDOW::ViewMode::Form);
    window->Show();
    return *this;
}

void STANDARDSHELLWINDOW::FILEPRINTERSETUP() { printer_.Setup(this); }

void STANDARDSHELLWINDOW::WINDOWICON() { Arrange(0); }

STANDARDSHELLWINDOW& STANDARDSHELLWINDOW::UNDERCONSTRUCTION() {
    MYINFOBOX("Under Construction");
    return *this;
}

}  // namespace frame
