// The text gauge: the widest of many texts (Windows-1252 bytes), never
// narrower than the widest text laid out, and (kerning aside) within a few
// pixels of it.
#include "gui/textgauge.h"
#include "gui/cp1252.h"
#include "gui/testing.h"

#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TextGauge, TheWidestTextAsLaidOut) {
    gui::testing::EnsureApplication();
    const QFont font;
    const QFontMetrics fm(font);
    const QStringList cases[] = {
        {},
        {""},
        {"12", "7", "99999"},
        {"iiiiiiiiii", "WWW", "AVAVAV To Ty"},
        {"DEALER 1", "A VERY LONG DEALER NAME OF MANY WOR", "SMITH MOTORS"},
        {QString::fromUtf8("CAF\u00c9 \u20ac 12"), QString::fromUtf8("\u2122\u2122\u2122\u2122")},
    };
    for (const QStringList& texts : cases) {
        gui::TEXTGAUGE gauge(font);
        int widest = 0;
        for (const QString& t : texts) {
            gauge.Add(gui::FromQt(t));
            widest = std::max(widest, fm.horizontalAdvance(t));
        }
        EXPECT_GE(gauge.Widest(), widest) << texts.join('|').toStdString();
        EXPECT_LE(gauge.Widest(), widest + widest / 10 + 2) << texts.join('|').toStdString();
    }
}

}  // namespace
