/*
 * Turns a double-click into a dialog or a search call and leaves other events to RIGHTSLE. The
 * dialogs start from the field's text, and a confirmed choice is written back and marks the field
 * as modified. The classes with a button make it in their constructors, once the field it is
 * attached to exists.
 */
#include "controls/filesle.h"

#include "gui/opendialog.h"
#include "gui/window.h"

#include "runtime/value.h"

namespace controls {
namespace {

bool IsDoubleClick(const gui::Event& e) { return e.message == gui::WM_LBUTTONDBLCLK; }

}  // namespace

long FILESLE::DISPATCH(const gui::Event& e) {
    if (!IsDoubleClick(e)) return RIGHTSLE::DISPATCH(e);
    // A read-only field keeps its text: no dialog.
    if (!IsReadOnly()) SHOWFILEDIALOG();
    // The double-click counts as handled even in a read-only field, so RIGHTSLE does not see it.
    return 1;
}

void FILESLE::SHOWFILEDIALOG() {
    gui::OPENDIALOG dialog(Owner());
    dialog.InitialFile(CurrentText());
    if (!XFILTER.empty()) dialog.SetFilter(XFILTER, XFILTERDESC);
    else dialog.SetFilter("*.*", "All Files");
    // SINITDIR applies to an empty field alone; otherwise the file already named there decides.
    if (!SINITDIR.empty() && CurrentText().empty()) dialog.InitialDirectory(SINITDIR);
    if (!STITLE.empty()) dialog.Caption(STITLE);
    // Edit() is asked after the modal dialog has closed, so the choice is written only while the
    // field still has its edit widget.
    if (dialog.Show() && Edit()) {
        WriteText(dialog.FileName());
        MODIFIED(true);
    }
    SetFocus();
}

long FOLDERSLE::DISPATCH(const gui::Event& e) {
    if (!IsDoubleClick(e)) return RIGHTSLE::DISPATCH(e);
    if (!IsReadOnly()) SHOWFOLDERDIALOG();
    return 1;
}

void FOLDERSLE::SHOWFOLDERDIALOG() {
    // An empty field starts at the file system's root.
    XSTARTFOLDER = TextValue().empty() ? "/" : TextValue();
    gui::STANDARDFOLDERDIALOG dialog(Owner(), XTITLE, rt::Trim(XSTARTFOLDER));
    if (dialog.Show() && Edit()) {
        WriteText(dialog.FolderName());
        MODIFIED(true);
        // Holds until the next opening, which sets it from the field's text again.
        XSTARTFOLDER = dialog.FolderName();
    }
    SetFocus();
}

// The folder button: 22 pixels wide at the field's right edge; the field
// is narrowed by 21, so the button overlaps it by one pixel.
void PBFILESLE::MakeFolderButton() {
    MakeSideButton("IBM_FOLDUP", "IBM_FOLDDN", 22, 22, 21);
    SHOWPB();
}

void PBFOLDERSLE::MakeFolderButton() {
    MakeSideButton("IBM_FOLDUP", "IBM_FOLDDN", 22, 22, 21);
    SHOWPB();
}

PBFILESLE::PBFILESLE(gui::WINDOW* owner, const gui::TemplateItem& item) : FILESLE(owner, item) { MakeFolderButton(); }

PBFILESLE::PBFILESLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size) : FILESLE(owner, id, at, size) {
    MakeFolderButton();
}

PBFOLDERSLE::PBFOLDERSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : FOLDERSLE(owner, item) {
    MakeFolderButton();
}

PBFOLDERSLE::PBFOLDERSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size)
    : FOLDERSLE(owner, id, at, size) {
    MakeFolderButton();
}

SEARCHSLE::SEARCHSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : RIGHTSLE(owner, item) { Setup(); }

SEARCHSLE::SEARCHSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size) : RIGHTSLE(owner, id, at, size) {
    Setup();
}

void SEARCHSLE::Setup() {
    SYMMETHOD = "sleSearch";
    // A 30-pixel button showing the magnifier at its left.
    MakeSideButton("IBM_MAGNIFUP", "IBM_MAGNIFDN", 28, 30, 30);
    SHOWPB();
}

long SEARCHSLE::DISPATCH(const gui::Event& e) {
    if (!IsReadOnly() && IsDoubleClick(e)) {
        auto* owner = dynamic_cast<SearchOwner*>(Owner());
        // An owner that is no SearchOwner, or has no method of that name, gives an empty function,
        // which tests as false. The double-click then goes on to RIGHTSLE, as it does for a
        // read-only field.
        if (SearchMethod method = owner ? owner->FindSearchMethod(SYMMETHOD) : SearchMethod()) {
            method(*this, CurrentText());
            return 1;
        }
    }
    return RIGHTSLE::DISPATCH(e);
}

}  // namespace controls
