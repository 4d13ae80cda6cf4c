#pragma once
// Texts of the runtime and the tables are Windows-1252 byte strings; Qt
// works in Unicode. These two functions convert at the edge between them.
// Windows-1252 differs from Latin-1 only in 0x80-0x9F (the euro sign, curly
// quotes, dashes ...); the five codes that it leaves undefined map to the
// C1 control characters of the same value, as Windows does.
#include <QString>

#include <string>
#include <string_view>

namespace gui {

// The Unicode character of one Windows-1252 byte.
char16_t ToUnicode(unsigned char ansi);
QString ToQt(std::string_view ansi);
// Characters that Windows-1252 cannot hold become "?".
std::string FromQt(const QString& text);

}  // namespace gui
