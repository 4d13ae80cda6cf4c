/*
 * Decides whether a dealer's etch account can be used, giving the first refusal that applies:
 * length, then file name, then small letters. An empty account passes all three.
 */
#include "frame/dealers/etch_account.h"

#include "runtime/value.h"

namespace dealers {

bool EtchAccountTooLong(std::string_view account) {
    return static_cast<int>(rt::RTrim(account).size()) > kEtchAccountWidth;
}

bool EtchAccountNamesNoFile(std::string_view account) {
    const std::string name = rt::Trim(account);
    if (name == "." || name == "..") return true;
    // Taken as unsigned, so that a byte above 0x7F does not turn negative and pass for a control
    // character.
    for (unsigned char c : account)
        if (c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(char(c)) != std::string_view::npos)
            return true;
    return false;
}

std::string EtchAccountRefusal(std::string_view account) {
    if (EtchAccountTooLong(account)) return kEtchAccountTooLong;
    if (EtchAccountNamesNoFile(account)) return kEtchAccountNoFileName;
    if (account.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) return kEtchAccountSmallLetters;
    return {};
}

}  // namespace dealers
