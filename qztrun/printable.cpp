/*
 * Turns control bytes into blanks before trimming, so trailing ones are dropped too.
 */
#include "qztrun/printable.h"

#include "runtime/value.h"

namespace qztrun {

std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return rt::RTrim(out);
}

}  // namespace qztrun
