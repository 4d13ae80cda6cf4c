// The RTF writer: each kind of formatting gives its control words, the
// font and colour tables hold what the text uses, and text that looks like
// RTF is escaped.
#include "testwindows.h"

#include "gui/rtfwriter.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A format set on one run of text, and the control words that must then stand between that run's
// opening brace and its text.
struct Case {
    const char* what;
    std::function<void(QTextCharFormat&)> format;
    // A closing space or backslash ends the control word, so "\\f1\\" does not match \f10. Sizes
    // count half points: 12 points give \fs24.
    const char* expected;  // in the run's control words
};

TEST(RtfWriterTest, EachFormattingGivesItsControlWords) {
    guitest::WithApp app;
    const Case cases[] = {
        {"bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }, "\\b "},
        {"italic", [](QTextCharFormat& f) { f.setFontItalic(true); }, "\\i "},
        {"underline", [](QTextCharFormat& f) { f.setFontUnderline(true); }, "\\ul "},
        {"size", [](QTextCharFormat& f) { f.setFontPointSize(12); }, "\\fs24"},
        {"font", [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Liberation Serif")}); }, "\\f1\\"},
        {"colour", [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 20)); }, "\\cf2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case starts the font and colour tables afresh, which the
        // expected indexes \f1 and \cf2 rely on.
        QTextDocument doc;
        // Fixed here so that the result does not hang on the machine's default font.
        doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        QTextCursor cursor(&doc);
        cursor.insertText(QStringLiteral("plain "));
        QTextCharFormat f;
        c.format(f);
        cursor.insertText(QStringLiteral("marked"), f);
        const std::string rtf = gui::ToRtf(doc);
        ASSERT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252")) << rtf;
        // The last brace before the text opens its run, so what lies between the two is the run's
        // control words.
        const size_t run = rtf.rfind('{', rtf.find("marked"));
        EXPECT_NE(rtf.substr(run, rtf.find("marked") - run).find(c.expected), std::string::npos) << rtf;
        const size_t plain = rtf.rfind('{', rtf.find("plain "));
        EXPECT_EQ(rtf.substr(plain, rtf.find("plain ") - plain).find(c.expected), std::string::npos) << rtf;
    }
}

TEST(RtfWriterTest, TablesParagraphsAndEscapes) {
    guitest::WithApp app;
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    QTextCursor cursor(&doc);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QString::fromUtf8("{\\par} caf\xc3\xa9 \xe2\x80\x94 \xe6\x97\xa5\t"), red);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second"));
    const std::string rtf = gui::ToRtf(doc);
    // The closing braces are part of the match, so a second font in the table would fail it.
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil Liberation Sans;}}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\red255\\green0\\blue0;"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\{\\\\par\\} caf\\'e9 \\'97 \\u26085?\\tab "), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\par\n\\pard\\plain {"), std::string::npos) << rtf;
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            // Skips the character after a backslash, so the escaped braces of the text are not
            // counted as groups.
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            // Checked at each close, since "}{" would also end at depth 0.
            EXPECT_GE(--depth, 0);
        }
    }
    EXPECT_EQ(depth, 0);
}

}  // namespace
