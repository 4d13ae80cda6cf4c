/*
 * Builds a Qt tool bar whose buttons send command events to an owning window, with pictures from
 * the style, the desktop theme or small drawings. AppendItem records each item and makes its
 * action, keeping the command number in the action's data; pressing, releasing and querying find
 * the action again by that number. The bar sits behind a guarded pointer, as a Qt parent may
 * delete it first, so later calls test it before use.
 */
#include "gui/toolbar.h"

#include "gui/cp1252.h"
#include "gui/event.h"
#include "gui/window.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace gui {

namespace {

// A pictogram for images that the style has no standard icon of, drawn in
// the text colour; the desktop theme's icon is taken when there is one.
QIcon Drawn(int image) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    p.setPen(QPen(ink, 1.2));
    switch (image) {
    case ToolImage::Cut:  // scissors: two rings and crossed blades
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.drawLine(QPointF(5.5, 10.5), QPointF(11, 2));
        p.drawLine(QPointF(10.5, 10.5), QPointF(5, 2));
        break;
    case ToolImage::Copy:  // two sheets
        // The filled brush lets the second sheet cover the corner of the first; with outlines
        // alone both would show through.
        p.setBrush(QApplication::palette().color(QPalette::Base));
        p.drawRect(QRectF(2.5, 2.5, 8, 9));
        p.drawRect(QRectF(5.5, 5.5, 8, 9));
        break;
    case ToolImage::Paste:  // a clipboard with a sheet
        p.drawRect(QRectF(2.5, 3.5, 9, 11));
        p.drawRect(QRectF(5, 2, 4, 3));
        // Set only now, so that the board and its clip stay unfilled while the sheet hides what
        // lies under it.
        p.setBrush(QApplication::palette().color(QPalette::Base));
        p.drawRect(QRectF(7.5, 7.5, 6, 7));
        break;
    default: break;
    }
    return QIcon(pm);
}

struct Stock {
    int image;
    QStyle::StandardPixmap pixmap;  // SP_CustomBase: drawn
    const char* theme;
};

const Stock kStock[] = {
    {ToolImage::Open, QStyle::SP_DialogOpenButton, "document-open"},
    {ToolImage::Close, QStyle::SP_DialogCloseButton, "window-close"},
    {ToolImage::Cut, QStyle::SP_CustomBase, "edit-cut"},
    {ToolImage::Copy, QStyle::SP_CustomBase, "edit-copy"},
    {ToolImage::Paste, QStyle::SP_CustomBase, "edit-paste"},
    {ToolImage::Help, QStyle::SP_DialogHelpButton, "help-contents"},
    {ToolImage::Top, QStyle::SP_MediaSkipBackward, "go-first"},
    {ToolImage::Previous, QStyle::SP_MediaSeekBackward, "go-previous"},
    {ToolImage::Next, QStyle::SP_MediaSeekForward, "go-next"},
    {ToolImage::Bottom, QStyle::SP_MediaSkipForward, "go-last"},
    {ToolImage::FormView, QStyle::SP_FileDialogContentsView, ""},
    {ToolImage::BrowseView, QStyle::SP_FileDialogDetailedView, ""},
};

}  // namespace

QIcon StockImage(int image) {
    for (const Stock& s : kStock) {
        if (s.image != image) continue;
        // The style's icon wins; the theme, and then the drawing, are tried only for entries
        // marked SP_CustomBase.
        if (s.pixmap != QStyle::SP_CustomBase) return QApplication::style()->standardIcon(s.pixmap);
        QIcon themed = QIcon::fromTheme(QString::fromLatin1(s.theme));
        return themed.isNull() ? Drawn(image) : themed;
    }
    return {};
}

TOOLBAR::TOOLBAR() : bar_(new QToolBar) {
    bar_->setObjectName(QStringLiteral("TOOLBAR"));
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setIconSize(QSize(16, 16));
}

TOOLBAR::~TOOLBAR() {
    // The buttons call back into this object: the bar goes with it, also
    // from a window that shows it.
    delete bar_.data();
}

QToolBar* TOOLBAR::Handle() const { return bar_.data(); }

void TOOLBAR::ButtonStyle(int style) {
    // Any style other than 1 puts the text beside the picture.
    if (bar_) bar_->setToolButtonStyle(style == 1 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TOOLBAR::AppendItem(int image, int command, std::string tip) {
    // Recorded before the bar is tested, so Buttons() also lists separators and items added after
    // the bar has gone.
    buttons_.push_back({image, command, tip});
    if (!bar_) return;
    // Both must be 0: image 0 with a command is still a button, with a null icon.
    if (image == ToolImage::Separator && command == 0) {
        bar_->addSeparator();
        return;
    }
    QAction* a = bar_->addAction(StockImage(image), ToQt(tip));
    a->setToolTip(ToQt(tip));
    a->setData(command);
    a->setObjectName(QStringLiteral("TOOLBAR_%1").arg(command));
    a->setCheckable(true);  // so that it can show pressed
    QObject::connect(a, &QAction::triggered, a, [this, a, command] {
        // A click toggles a checkable button; the window decides what shows pressed.
        a->setChecked(!a->isChecked());
        // The owner is read at the click, so it may be set after the items are added; without one
        // the click does nothing.
        if (WINDOW* w = owner_) RunGuarded([&] { w->DISPATCH(Event::Command(command, 0)); });
    });
}

void TOOLBAR::Flat(bool on) {
    flat_ = on;
    if (!bar_) return;
    // Reaches the buttons on the bar at the time of the call, so call it once the items are in.
    for (QToolButton* b : bar_->findChildren<QToolButton*>()) b->setAutoRaise(on);
}

QAction* TOOLBAR::Action(int command) const {
    // Command 0 never matches. Where two buttons share a command, the first one added is found.
    if (!bar_ || command == 0) return nullptr;
    for (QAction* a : bar_->actions())
        if (!a->isSeparator() && a->data().toInt() == command) return a;
    return nullptr;
}

void TOOLBAR::PressItem(int command) {
    if (QAction* a = Action(command)) a->setChecked(true);
}

void TOOLBAR::UnPressItem(int command) {
    if (QAction* a = Action(command)) a->setChecked(false);
}

bool TOOLBAR::IsPressed(int command) const {
    QAction* a = Action(command);
    return a && a->isChecked();
}

}  // namespace gui
