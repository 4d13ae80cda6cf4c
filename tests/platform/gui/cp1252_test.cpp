/*
 * Converts text between Windows-1252 bytes and QString in both directions, checking the round
 * trip, the range 0x80 to 0x9F where the code page differs from Latin-1, and the replacement of
 * characters it lacks.
 */
#include "gui/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // Starts at 1, so the zero byte is not covered.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(gui::FromQt(gui::ToQt(all)), all);
}

TEST(Cp1252, HighControlRangeIsNotLatin1) {
    EXPECT_EQ(gui::ToQt("\x80"), QString(QChar(0x20AC)));       // euro sign
    EXPECT_EQ(gui::ToQt("\x93\x94"), QString::fromUtf8("\u201C\u201D"));
    EXPECT_EQ(gui::ToQt("\xE9"), QString(QChar(0xE9)));          // same as Latin-1 above 0x9F
    EXPECT_EQ(gui::FromQt(QString(QChar(0x2122))), "\x99");       // trade mark
}

TEST(Cp1252, CharactersItCannotHoldBecomeQuestionMarks) {
    // U+1F600 takes two QChars in a QString, yet it must give a single question mark.
    EXPECT_EQ(gui::FromQt(QString::fromUtf8("a\u0416b\U0001F600")), "a?b?");
}

}  // namespace
