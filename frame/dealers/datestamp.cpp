/*
 * Makes unpadded date stamps and dated file stems: on 7 March 2006 "AB " gives "AB_372006".
 */
#include "frame/dealers/datestamp.h"

#include "runtime/value.h"

namespace frame {

std::string MONTHYEAR(const rt::Date& date) {
    return std::to_string(date.Month()) + std::to_string(date.Day()) + std::to_string(date.Year());
}

std::string MAKEFILENAME(std::string_view name) { return rt::Trim(name) + "_" + MONTHYEAR(rt::Date::Today()); }

}  // namespace frame
