#include "gui/textbox.h"

#include "gui/boxreport.h"
#include "gui/boxtext.h"
#include "gui/cp1252.h"
#include "gui/dialogplace.h"
#include "gui/window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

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

// The box's own label wraps a text only at spaces, and only once the text
// is wider than half the screen, while the box fixes its size from the
// label's least width: given a least width (for the title), that is all the
// label gets, and its text is cut at the right edge. Its text goes into a
// BoxText in the label's place instead, which wraps inside a word too and
// asks for its text's width beside its least width; the box then sizes
// itself to show all of it.
//
// A short text ("Yes") would give a box narrower than its title, which the
// window manager's title bar then cuts: the text is given the room of the
// title in bold, and of the bar's icon and up to four buttons (each about
// two lines high and wide), less the icon's width.
void ShowTextWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    auto* text = new BoxText(label->text(), &box);
    const QMargins m = label->contentsMargins();
    text->setContentsMargins(m.left() + std::max(0, label->indent()), m.top(), m.right(), m.bottom());
    label->hide();
    grid->addWidget(text, row, column, rows, columns);
    QFont bold = box.font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 10 * QFontMetrics(box.font()).height();
    text->SetLeastWidth(std::max(0, title - box.iconPixmap().width()));
}

}  // namespace

int TEXTBOX::Show() {
    MessageBoxRequest r = DecodeMessageBox(owner_, caption_, text_, style_);
    if (const auto& handler = seams::MessageBoxHandler()) return handler(r);

    // A dialog of the program's window: a title and a close box, no minimise
    // or maximise box, centred over that window. The box lives on the heap:
    // as a child of that window it goes with it should the window be
    // deleted while the box is up, and then it answers Cancel.
    QPointer<QMessageBox> box = new QMessageBox(DialogParent(owner_));
    box->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    box->setObjectName(QStringLiteral("TEXTBOX"));
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(ToQt(r.caption));
    box->setText(ToQt(r.text));
    box->setIcon(ToQtIcon(r.icon));
    for (int code : r.buttons) {
        QPushButton* b = box->addButton(ToQtButton(code));
        b->setIcon(QIcon());  // the platform's buttons carry text only
        if (code == r.defaultButton) box->setDefaultButton(b);
    }
    if (std::find(r.buttons.begin(), r.buttons.end(), IDCANCEL) != r.buttons.end())
        box->setEscapeButton(box->button(QMessageBox::Cancel));
    else if (r.buttons.size() == 1)
        box->setEscapeButton(box->button(ToQtButton(r.buttons.front())));
    ShowTextWhole(*box);
    box->adjustSize();
    CentreOverParent(box);
    ReportWhenUp(box);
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
