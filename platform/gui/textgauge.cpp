/*
 * Sums cached per-character advances to find the widest of many texts, then lays out just that
 * one.
 */
#include "gui/textgauge.h"

#include "gui/cp1252.h"

#include <algorithm>
#include <cmath>

namespace gui {

TEXTGAUGE::TEXTGAUGE(const QFont& font) : metrics_(font) { advance_.fill(-1); }

void TEXTGAUGE::Add(std::string_view ansi) {
    qreal w = 0;
    for (const unsigned char b : ansi) {
        qreal& a = advance_[b];
        if (a < 0) a = metrics_.horizontalAdvance(QChar(ToUnicode(b)));
        w += a;
    }
    // An empty text sums to 0, which still beats the initial -1.
    if (w <= widest_) return;
    widest_ = w;
    widestText_.assign(ansi);
}

int TEXTGAUGE::Widest() const {
    if (widest_ < 0) return 0;
    return int(std::ceil(std::max(widest_, metrics_.horizontalAdvance(ToQt(widestText_)))));
}

}  // namespace gui
