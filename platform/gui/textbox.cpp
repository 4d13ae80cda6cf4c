#include "gui/textbox.h"

#include "gui/boxshape.h"
#include "gui/cp1252.h"
#include "gui/dialogplace.h"
#include "gui/window.h"

#include <QMessageBox>
#include <QPointer>

namespace gui {

TEXTBOX::TEXTBOX(WINDOW* owner, std::string caption, std::string text)
    : owner_(owner), caption_(std::move(caption)), text_(std::move(text)) {}

namespace {

QMessageBox::StandardButton ToQtButton(int code) {
    switch (code) {
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    case IDCANCEL: return QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

int FromQtButton(int b) {
    switch (b) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Ok: return IDOK;
    default: return IDCANCEL;
    }
}

QMessageBox::Icon ToQtIcon(BoxIcon i) {
    switch (i) {
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int TEXTBOX::Show() {
    MessageBoxRequest r = DecodeMessageBox(owner_, caption_, text_, style_);
    if (const auto& handler = seams::MessageBoxHandler()) return handler(r);

    // A dialog of the program's window, centred over that window. The box
    // lives on the heap: as a child of that window it goes with it should
    // the window be deleted while the box is up, and then it answers Cancel.
    BoxContent content{ToQt(r.caption), ToQt(r.text), ToQtIcon(r.icon), {}, ToQtButton(r.defaultButton)};
    for (int code : r.buttons) content.buttons.push_back(ToQtButton(code));
    QPointer<QMessageBox> box = NewMessageBox(DialogParent(owner_), content);
    box->setObjectName(QStringLiteral("TEXTBOX"));
    CentreOverParent(box);
    box->exec();
    if (!box) return IDCANCEL;
    QAbstractButton* clicked = box->clickedButton();
    const int answer = clicked ? FromQtButton(box->standardButton(clicked)) : IDCANCEL;
    delete box.data();
    return answer;
}

void ShowErrorDialog(const std::string& details) {
    TEXTBOX box(nullptr, "Error", details);
    box.Type(MB_OK | MB_ICONHAND);
    box.Show();
}

}  // namespace gui
