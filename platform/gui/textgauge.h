#pragma once
// TEXTGAUGE: the width of many texts in one font, from each character's
// advance kept once, rather than a layout of every text. Shaping (kerning)
// mostly narrows a text, so the sum of the advances is at or just above its
// laid-out width; the text that sums widest is laid out once at the end as
// well, and the wider of the two taken.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>

namespace gui {

class TEXTGAUGE {
public:
    explicit TEXTGAUGE(const QFont& font);
    // Takes a text into the widest one met so far.
    void Add(const QString& text);
    // The widest text met, in whole pixels; 0 when none.
    int Widest() const;

private:
    qreal Advance(const QString& text);
    QFontMetricsF metrics_;
    std::array<qreal, 256> latin_;  // below 0: not measured yet
    QHash<char16_t, qreal> others_;
    qreal widest_ = 0;
    QString widestText_;
};

}  // namespace gui
