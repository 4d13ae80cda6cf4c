#include "gui/boxtext.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace gui {
namespace {
const char* const kName = "qgui_box_text";
const char* const kAreaName = "qgui_box_text_area";

// The scroll bar's move for a key that moves through a text; none for
// another key. Home and End go to the ends also with Ctrl, as in a text.
std::optional<QAbstractSlider::SliderAction> ScrollOf(const QKeyEvent& k) {
    const Qt::KeyboardModifiers m = k.modifiers() & ~Qt::KeypadModifier;
    const bool ends = k.key() == Qt::Key_Home || k.key() == Qt::Key_End;
    if (m != Qt::NoModifier && !(ends && m == Qt::ControlModifier)) return std::nullopt;
    switch (k.key()) {
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return std::nullopt;
    }
}

}  // namespace

QSize TextRoom(const QString& text, const QFont& font, int width, QTextOption::WrapMode wrap, QPainter* painter,
               QPointF at) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    qreal widest = 0, height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    if (painter) layout.draw(painter, at);
    return QSize(qCeil(widest), qCeil(height));
}

BoxText::BoxText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setObjectName(QString::fromLatin1(kName));
}

const BoxText* BoxText::Of(const QWidget& box) {
    return dynamic_cast<const BoxText*>(box.findChild<QWidget*>(QString::fromLatin1(kName)));
}

void BoxText::SetLeastWidth(int width) {
    least_ = width;
    updateGeometry();
}

QSize BoxText::sizeHint() const {
    const QMargins m = contentsMargins();
    const int natural = TextRoom(text_, font(), QWIDGETSIZE_MAX, kWrap).width();
    int reads = 75 * fontMetrics().averageCharWidth();
    if (const QScreen* s = screen()) reads = std::min(reads, s->availableGeometry().width() / 2);
    const int width = std::max(least_, std::min(natural, reads) + m.left() + m.right());
    return QSize(width, heightForWidth(width));
}

int BoxText::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    return TextRoom(text_, font(), std::max(1, width - m.left() - m.right()), kWrap).height() + m.top() + m.bottom();
}

void BoxText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    // Centred in its height, as the box's label was beside a taller icon.
    const int height = TextRoom(text_, font(), r.width(), kWrap).height();
    TextRoom(text_, font(), r.width(), kWrap, &painter, QPointF(r.left(), r.top() + std::max(0, r.height() - height) / 2));
}

BoxTextArea::BoxTextArea(BoxText* text, QWidget* box) : QScrollArea(box) {
    setObjectName(QString::fromLatin1(kAreaName));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);  // the buttons keep the focus
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the text wraps
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(text);
    // The box's own background behind the text, as behind a label.
    viewport()->setAutoFillBackground(false);
    text->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(text->fontMetrics().lineSpacing());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The box and its buttons (all there before the text's area is made):
    // the buttons would take Up and Down to move among themselves.
    box->installEventFilter(this);
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) button->installEventFilter(this);
}

const BoxTextArea* BoxTextArea::Of(const QWidget& box) {
    return dynamic_cast<const BoxTextArea*>(box.findChild<QWidget*>(QString::fromLatin1(kAreaName)));
}

void BoxTextArea::SetLimit(int height) {
    limit_ = std::max(1, height);
    // The scroll bar is there from the start or not at all, never for a
    // moment while the box is laid out; a little room between it and the
    // text.
    setVerticalScrollBarPolicy(Scrolls() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, Scrolls() ? Gap() : 0, 0);
    updateGeometry();
}

bool BoxTextArea::Scrolls() const { return widget() && widget()->sizeHint().height() > limit_; }

int BoxTextArea::Gap() const { return fontMetrics().averageCharWidth(); }

// As wide as the text asks, and as tall up to the limit; a text that
// scrolls gets the room of the scroll bar beside it, so that its lines are
// wrapped as they would be without it.
QSize BoxTextArea::sizeHint() const {
    if (!widget()) return QScrollArea::sizeHint();
    const QSize text = widget()->sizeHint();
    if (!Scrolls()) return text;
    return QSize(text.width() + Gap() + verticalScrollBar()->sizeHint().width(), limit_);
}

bool BoxTextArea::eventFilter(QObject* watched, QEvent* e) {
    const bool mine = watched == window() || qobject_cast<QAbstractButton*>(watched);
    if (mine && e->type() == QEvent::KeyPress && verticalScrollBar()->maximum() > 0)
        if (const auto action = ScrollOf(*static_cast<QKeyEvent*>(e))) {
            verticalScrollBar()->triggerAction(*action);
            return true;
        }
    return QScrollArea::eventFilter(watched, e);
}

}  // namespace gui
