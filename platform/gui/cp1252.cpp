/*
 * Decoding indexes one table by byte and encoding searches that same table in reverse, so the two
 * directions stay in step.
 */
#include "gui/cp1252.h"

#include <QList>

#include <array>

namespace gui {
namespace {

// Unicode code points of the bytes 0x80-0x9F.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char FromCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // 0x20AC sits at index 0 and so gives byte 0x80; 0x0081 is found at index 1 and gives 0x81
    // back.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

char16_t ToUnicode(unsigned char ansi) { return ansi >= 0x80 && ansi < 0xA0 ? kHigh[ansi - 0x80] : char16_t(ansi); }

QString ToQt(std::string_view ansi) {
    QString out;
    out.reserve(static_cast<qsizetype>(ansi.size()));
    for (unsigned char b : ansi) out.append(QChar(ToUnicode(b)));
    return out;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // UCS-4 joins a surrogate pair into one code point, so a character beyond 0xFFFF yields one
    // "?", not two.
    for (char32_t c : text.toUcs4()) out.push_back(FromCodePoint(c));
    return out;
}

}  // namespace gui
