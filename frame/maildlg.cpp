/*
 * Runs the mail dialog from layout to sending. The constructor creates the window, binds the two
 * buttons by name and filters the window's events so that each resize lays out the controls again.
 * Send reserves a temporary file, derives the body's name from it, and then either mails the saved
 * body or asks whether to keep it.
 */
#include "frame/maildlg.h"

#include "frame/msgbox.h"

#include "gui/control.h"
#include "gui/registry.h"
#include "gui/textbox.h"
#include "runtime/sendmail.h"
#include "runtime/tempfiles.h"
#include "runtime/winreg.h"

#include <QEvent>
#include <QWidget>

namespace frame {

namespace {

const gui::ClassRegistration<MAILDLG> registration("MAILDLG");

constexpr const char* kMailClientKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MSExchng";

}  // namespace

std::string MailBodyFileName(const std::string& tempFile) {
    const size_t slash = tempFile.find_last_of('/');
    const size_t dot = tempFile.rfind('.');
    // A dot before the last slash belongs to a folder, so "/a.b/msg1" has no extension and becomes
    // "/a.b/msg1.RTF".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return tempFile + ".RTF";
    std::string name = tempFile;
    // The search starts at the last dot, which leaves the folder and the stem alone even when they
    // contain TMP: "/TMP/msg1.TMP" becomes "/TMP/msg1.RTF".
    for (size_t at = name.find("TMP", dot); at != std::string::npos; at = name.find("TMP", at + 3))
        name.replace(at, 3, "RTF");
    return name;
}

MAILDLG::MAILDLG(QObject* owner) : DIALOGWINDOW(owner, true) {
    SetName("MAILDLG");
    PREINIT();
    Create("MailDlg");
    Caption("Mail");
    HyperLabel(gui::HYPERLABEL("MAILDLG", "Mail"));
    RegisterMethod("PBSEND", [this] { PBSEND(); });
    RegisterMethod("PBCANCEL", [this] { PBCANCEL(); });
    // The window handle is there only after Create, so the filter cannot be installed earlier.
    if (Handle()) Handle()->installEventFilter(this);
    POSTINIT();
}

void MAILDLG::POSTINIT() {
    if (gui::CONTROL* edit = Control("RICHEDIT1")) edit->SetFocus();
}

bool MAILDLG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Handle() && event->type() == QEvent::Resize && !resizing_) RESIZE();
    return DIALOGWINDOW::eventFilter(watched, event);
}

void MAILDLG::RESIZE() {
    QWidget* d = Handle();
    if (!d) return;
    // The resize below can raise another Resize event; the flag keeps eventFilter from entering
    // this method again.
    resizing_ = true;
    int w = d->width(), h = d->height();
    if (w < 200 || h < 200) {
        // The outer size, frame included, becomes 400 x 250; the top-left
        // corner stays where it is.
        const QSize frame = d->frameGeometry().size() - d->size();
        // With a frame taking 16 x 39, the client area becomes 384 x 211. The entry is then 324 x
        // 131 and ends at 161, ten pixels above the buttons at 171.
        d->resize(400 - frame.width(), 250 - frame.height());
        w = d->width();
        h = d->height();
    }
    if (gui::CONTROL* c = Control("RICHEDIT1")) c->Handle()->setGeometry(30, 30, w - 60, h - 80);
    if (gui::CONTROL* c = Control("PBSEND")) c->Handle()->setGeometry(30, h - 40, 70, 25);
    if (gui::CONTROL* c = Control("PBCANCEL")) c->Handle()->setGeometry(w - 100, h - 40, 70, 25);
    resizing_ = false;
}

bool MAILDLG::QUERYKEY() const {
    rt::HKEY key = 0;
    if (rt::RegOpenKey(rt::HKEY_LOCAL_MACHINE, kMailClientKey, &key) != rt::ERROR_SUCCESS) return false;
    std::string value;
    const bool found = rt::RegQueryValueEx(key, "UninstallString", &value, 256) == rt::ERROR_SUCCESS &&
                       !rt::Trim(value).empty();
    // The key is open at this point whether or not the value was found, so both outcomes close it.
    rt::RegCloseKey(key);
    return found;
}

void MAILDLG::PBSEND() {
    gui::CONTROL* edit = Control("RICHEDIT1");
    const std::string body = edit ? edit->Value().ToString() : std::string();
    const std::string folder = rt::GetTempPath();
    const std::string tempFile = rt::GetTempFileName(folder, "msg", 0);
    if (tempFile.empty()) {
        MYERRORBOX("Cannot make a file for the mail in " + folder, this);
        EndDialog();
        return;
    }
    const std::string bodyFile = MailBodyFileName(tempFile);
    // Keeps the body and its empty temporary file, or says why it cannot.
    // The body is made as the temporary file is, ours alone: a file or link
    // already standing at its name in a shared folder is neither followed
    // nor replaced.
    auto save = [&] {
        if (rt::WriteNewFile(bodyFile, body)) return true;
        rt::DeleteFile(tempFile);
        MYERRORBOX("Cannot write the mail to " + bodyFile, this);
        return false;
    };
    if (QUERYKEY()) {
        // When save fails it has already shown its own box, and the short circuit then skips both
        // the mail routine and the second message.
        if (save() && !rt::DoSendMail(0, bodyFile, 1))
            MYINFOBOX("The mail could not be handed to the mail program. It is kept in " + bodyFile, this);
    } else {
        gui::TEXTBOX box(this, "Error",
                         "MS Exchange not installed ! \nDo you want to save the mail to " + bodyFile + " ?");
        box.Type(gui::MB_YESNO);
        // On No the body file has not been written yet, so only the temporary file has to go.
        if (box.Show() == gui::IDYES) save();
        else rt::DeleteFile(tempFile);
    }
    EndDialog();
}

void MAILDLG::PBCANCEL() { EndDialog(); }

}  // namespace frame
