#pragma once
// Rich Text Format from a text document: paragraphs, bold, italic,
// underline, font family and size, text colour. Text is written in
// Windows-1252 (characters above 127 as \'hh); characters outside it as
// \uN with "?" for readers that do not know them.
#include <string>

class QTextDocument;

namespace gui {

std::string ToRtf(const QTextDocument& document);

}  // namespace gui
