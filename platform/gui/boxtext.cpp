#include "gui/boxtext.h"

#include <QPainter>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>

namespace gui {
namespace {
const char* const kName = "qgui_box_text";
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

}  // namespace gui
