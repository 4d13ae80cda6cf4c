#pragma once
// MAILDLG: a modal dialog in which a message is typed with formatting and
// sent. Send saves the text as Rich Text Format in a file of the temporary
// folder and hands that file to the platform's mail routine when the mail
// client is installed; when it is not, it offers to keep the file.
#include "gui/dialogwindow.h"

#include <string>

namespace frame {

class MAILDLG : public gui::DIALOGWINDOW {
public:
    explicit MAILDLG(QObject* owner);
    void POSTINIT() override;
    void PBSEND();
    void PBCANCEL();
    // True when the mail client's uninstall entry is in the registry and not blank.
    bool QUERYKEY() const;
    // Keeps the dialog at least 200 pixels wide and high (else 400 x 250
    // outside) and places the entry and the buttons in its client area.
    void RESIZE();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool resizing_ = false;
};

// The body file of a temporary file: ".TMP" at the end of the name becomes
// ".RTF"; the folder part is never changed.
std::string MailBodyFileName(const std::string& tempFile);

}  // namespace frame
