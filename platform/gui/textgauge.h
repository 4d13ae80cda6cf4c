#pragma once
// TEXTGAUGE: the width of many texts in one font, from each character's
// advance kept once, rather than a layout of every text. The texts are
// Windows-1252 bytes, as the tables hold them, so that a text is measured
// without being converted first. Shaping (kerning) mostly narrows a text,
// so the sum of the advances is at or just above its laid-out width; the
// text that sums widest is laid out once at the end as well, and the wider
// of the two taken.
#include <QFont>
#include <QFontMetricsF>

#include <array>
#include <string>
#include <string_view>

namespace gui {

class TEXTGAUGE {
public:
    explicit TEXTGAUGE(const QFont& font);
    // Takes a text into the widest one met so far.
    void Add(std::string_view ansi);
    // The widest text met, in whole pixels; 0 when none.
    int Widest() const;

private:
    QFontMetricsF metrics_;
    std::array<qreal, 256> advance_;  // per byte; below 0: not measured yet
    qreal widest_ = -1;
    std::string widestText_;
};

}  // namespace gui
