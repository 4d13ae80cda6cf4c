/*
 * The checks run from separators to ".." to control characters to single forbidden characters, and
 * the first hit is the reason given: "../x" is refused for its separator, "A..B" for its dots.
 */
#include "frame/reports/transfer_name.h"

namespace reports {
namespace {

// Takes unsigned char so that bytes from 0x80 up, such as accented Windows-1252 letters, do not
// turn negative and fall below 0x20.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string AccountRefusal(std::string_view account) {
    if (account.find_first_of("/\\") != std::string_view::npos) return "holds a folder separator";
    if (account.find("..") != std::string_view::npos) return "holds \"..\"";
    for (unsigned char c : account)
        if (IsControl(c)) return "holds a control character";
    for (char c : account)
        if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            return std::string("holds the character ") + c + ", which a file name cannot hold";
    return {};
}

std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (IsControl(static_cast<unsigned char>(c))) c = '?';
    return out;
}

}  // namespace reports
