#include "gui/boxshape.h"

#include "gui/boxreport.h"
#include "gui/boxtext.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace gui {
namespace {

// The window manager's frame around a window not shown yet: its title bar
// and its borders, at least what window managers commonly draw.
constexpr QMargins kFrameGuess(10, 40, 10, 10);

QMargins FrameOf(const QWidget& dialog) {
    // A tip or popup: the window manager draws nothing round it.
    if (dialog.windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint) ||
        dialog.windowType() == Qt::ToolTip || dialog.windowType() == Qt::Popup)
        return {};
    const QRect frame = dialog.frameGeometry(), client = dialog.geometry();
    if (!dialog.isVisible() || frame == client) return kFrameGuess;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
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
//
// A text taller than what the screen leaves it beside the rest of the box
// and the window manager's frame scrolls in its area.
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
    auto* area = new BoxTextArea(text, &box);
    grid->addWidget(area, row, column, rows, columns);
    QFont bold = box.font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 10 * QFontMetrics(box.font()).height();
    text->SetLeastWidth(std::max(0, title - box.iconPixmap().width()));

    const QScreen* screen = box.screen();
    if (!screen) return;
    grid->invalidate();
    const int rest = grid->totalMinimumSize().height() - area->minimumSizeHint().height();
    const QMargins frame = FrameOf(box);
    const int room = screen->availableGeometry().height() - frame.top() - frame.bottom() - rest;
    // However small the screen, a few lines of the text.
    area->SetLimit(std::max(room, 3 * QFontMetrics(box.font()).lineSpacing()));
}

// A button's letter (Y for Yes, N for No) answers the box at once, as a
// click: a key typed right after it finds the box gone, not the box still
// up with the answer pending (the toolkit's own box shows the button
// pushed for a moment first).
class AnsweredAtOnce : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            for (QAbstractButton* b : buttons()) {
                const QKeySequence letter = b->shortcut();
                if (letter.isEmpty() || letter[0].key() != e->key() || !b->isEnabled() || !b->isVisible()) continue;
                b->click();
                return;
            }
        QMessageBox::keyPressEvent(e);
    }
};

}  // namespace

QMessageBox* NewMessageBox(QWidget* parent, const BoxContent& content) {
    auto* box = new AnsweredAtOnce(parent);
    box->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(content.title);
    box->setText(content.text);
    box->setIcon(content.icon);
    for (QMessageBox::StandardButton code : content.buttons) {
        QPushButton* b = box->addButton(code);
        b->setIcon(QIcon());  // the buttons carry text only
        if (code == content.defaultButton) box->setDefaultButton(b);
    }
    const auto& buttons = content.buttons;
    if (std::find(buttons.begin(), buttons.end(), QMessageBox::Cancel) != buttons.end())
        box->setEscapeButton(box->button(QMessageBox::Cancel));
    else if (buttons.size() == 1)
        box->setEscapeButton(box->button(buttons.front()));
    ShowTextWhole(*box);
    box->adjustSize();
    ReportWhenUp(box);
    return box;
}

QPoint KeptOnScreen(const QWidget& dialog, QPoint at, const QScreen& screen) {
    QRect r(at, dialog.size().grownBy(FrameOf(dialog)));
    const QRect work = screen.availableGeometry();
    if (r.right() > work.right()) r.moveRight(work.right());
    if (r.bottom() > work.bottom()) r.moveBottom(work.bottom());
    if (r.left() < work.left()) r.moveLeft(work.left());
    if (r.top() < work.top()) r.moveTop(work.top());
    return r.topLeft();
}

}  // namespace gui
