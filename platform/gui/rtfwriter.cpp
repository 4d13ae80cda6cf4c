/*
 * Turns a text document into one RTF string. A walk over blocks and fragments writes the body and
 * collects the fonts and colours it meets in two tables; the header holding those tables is built
 * last, since only then are they complete. Each fragment becomes its own brace group, so its
 * formatting ends with it.
 */
#include "gui/rtfwriter.h"

#include "gui/cp1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>
#include <cstdio>
#include <vector>

namespace gui {

namespace {

// Indexes of fonts and colours in the document's tables.
template <class T>
int IndexOf(std::vector<T>& table, const T& item) {
    // Entries are only appended, so an index already written into the body stays right as the
    // table grows.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == item) return int(i);
    table.push_back(item);
    return int(table.size() - 1);
}

void Escape(std::string& out, const QString& text) {
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == 0x2028 || c == '\n') {  // a line break inside a paragraph
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (c < 0x20) {
            continue;  // other control characters have no place in the text
        } else {
            const std::string bytes = FromQt(QString(qc));
            char code[16];
            if (bytes.size() == 1 && bytes[0] != '?') {
                std::snprintf(code, sizeof code, "\\'%02x", static_cast<unsigned char>(bytes[0]));
            } else {
                // \uN takes a signed 16-bit number; "?" stands in for it.
                std::snprintf(code, sizeof code, "\\u%d?", static_cast<int>(static_cast<int16_t>(c)));
            }
            out += code;
        }
    }
}

}  // namespace

std::string ToRtf(const QTextDocument& document) {
    std::vector<QString> fonts;
    std::vector<QRgb> colours;
    const QFont base = document.defaultFont();
    // Entered first so that the document's own font is number 0, the one \deff0 names in the
    // header.
    IndexOf(fonts, base.family());
    std::string body;
    bool firstBlock = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!firstBlock) body += "\\par\n";
        firstBlock = false;
        body += "\\pard\\plain ";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat f = fragment.charFormat();
            const QFont font = f.font();
            const QString family = f.fontFamilies().toStringList().value(0, font.family());
            double points = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
            // pointSizeF() is -1 for a font sized in pixels.
            if (points <= 0) points = 10;
            const QColor colour = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
            char controls[96];
            // RTF sizes are in half points, so 10.5 points becomes \fs21. Colours count from 1
            // because entry 0 of the colour table is left empty: the first colour met is \cf1.
            std::snprintf(controls, sizeof controls, "{\\f%d\\fs%d\\cf%d", IndexOf(fonts, family),
                          static_cast<int>(std::lround(points * 2)), IndexOf(colours, colour.rgb()) + 1);
            body += controls;
            if (f.fontWeight() >= QFont::Bold) body += "\\b";
            if (f.fontItalic()) body += "\\i";
            if (f.fontUnderline()) body += "\\ul";
            // Ends the last control word; without it the text "old" after \b would read as \bold.
            body += ' ';
            Escape(body, fragment.text());
            body += '}';
        }
    }
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        rtf += "{\\f" + std::to_string(i) + "\\fnil ";
        Escape(rtf, fonts[i]);
        rtf += ";}";
    }
    rtf += "}\n{\\colortbl;";
    for (QRgb c : colours)
        rtf += "\\red" + std::to_string(qRed(c)) + "\\green" + std::to_string(qGreen(c)) + "\\blue" +
               std::to_string(qBlue(c)) + ";";
    rtf += "}\n" + body + "\\par\n}\n";
    return rtf;
}

}  // namespace gui
