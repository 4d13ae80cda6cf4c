#pragma once
// Text from a table as it may go into a page's text stream: a zero byte
// ends the stream and other control bytes are its commands, so every byte
// below 32 prints as a blank; trailing blanks are dropped.
#include <string>
#include <string_view>

namespace qztrun {

std::string Printable(std::string_view text);

}  // namespace qztrun
