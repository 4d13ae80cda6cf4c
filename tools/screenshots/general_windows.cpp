/*
 * Opens the sample dealer table in the shell's general browse window and pictures it in form and
 * then in table view, then builds a mail dialog with partly bold text and pictures that on its
 * own. The browse window is closed before the mail dialog is made. If the shell is of another
 * class or no browse window appears, it returns false without going on.
 */
#include "general_windows.h"

#include "dealer_windows.h"
#include "picture.h"
#include "sample_folder.h"

#include "frame/maildlg.h"
#include "frame/shell.h"
#include "frame/stddatawindow.h"

#include "gui/richedit.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTextEdit>

namespace screenshots {
namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

bool SaveGeneralWindows(gui::SHELLWINDOW* shellWindow, const QString& folder) {
    auto* shell = dynamic_cast<frame::STANDARDSHELLWINDOW*>(shellWindow);
    if (!shell) return false;
    SampleFolder sample;
    AddSampleDealers(sample);
    // Opens the file that AddSampleDealers has just made, so its name must agree with the NAME
    // table.
    shell->DOOPENFILE((sample.Path() / "Name.dbf").string(), false);
    Settle();
    frame::STDDATAWINDOW* browse = nullptr;
    // DOOPENFILE's result is not used here, so the window is looked up by type; with several, the
    // last in the list wins.
    for (gui::WINDOW* w : shell->ChildWindows())
        if (auto* b = dynamic_cast<frame::STDDATAWINDOW*>(w)) browse = b;
    if (!browse) return false;
    browse->Handle()->move(10, 10);
    Settle();
    bool ok = Save(Framed(shell->Handle()), folder, "browse-form-view.png");
    browse->VIEWTABLE();
    browse->Handle()->resize(760, 380);
    Settle();
    ok = Save(Framed(shell->Handle()), folder, "browse-table-view.png") && ok;
    browse->FILECLOSE();
    Settle();

    auto* mail = new frame::MAILDLG(shell);
    QTextEdit* edit = static_cast<gui::RICHEDIT*>(mail->Control("RICHEDIT1"))->Edit();
    edit->insertPlainText("Please find the etch batch of ");
    // With nothing selected, the weight applies to text inserted from here on, so only the
    // dealer's name becomes bold before it is set back.
    edit->setFontWeight(QFont::Bold);
    edit->insertPlainText("BAYSIDE AUTO SALES");
    edit->setFontWeight(QFont::Normal);
    edit->insertPlainText(" attached.\nRegards");
    mail->Handle()->show();
    Settle();
    ok = Save(Framed(mail->Handle()), folder, "mail-dialog.png") && ok;
    delete mail;
    return ok;
}

}  // namespace screenshots
