#include "gui/textgauge.h"

#include <algorithm>
#include <cmath>

namespace gui {

TEXTGAUGE::TEXTGAUGE(const QFont& font) : metrics_(font) { latin_.fill(-1); }

qreal TEXTGAUGE::Advance(const QString& text) {
    qreal sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < latin_.size()) {
            qreal& a = latin_[u];
            if (a < 0) a = metrics_.horizontalAdvance(c);
            sum += a;
            continue;
        }
        auto it = others_.find(u);
        if (it == others_.end()) it = others_.insert(u, metrics_.horizontalAdvance(c));
        sum += *it;
    }
    return sum;
}

void TEXTGAUGE::Add(const QString& text) {
    const qreal w = Advance(text);
    if (w <= widest_ && !widestText_.isNull()) return;
    widest_ = w;
    widestText_ = text;
}

int TEXTGAUGE::Widest() const {
    if (widestText_.isNull()) return 0;
    return int(std::ceil(std::max(widest_, metrics_.horizontalAdvance(widestText_))));
}

}  // namespace gui
