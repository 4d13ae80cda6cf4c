/*
 * Passes the file name to a handler kept in one static; without a handler every request fails, and
 * window and dialog are ignored.
 */
#include "sendmail.h"

#include <utility>

namespace rt {

namespace {
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}
}  // namespace

bool DoSendMail(unsigned, std::string_view file, int) {
    if (Handler()) return Handler()(std::string(file));
    return false;
}

void SetSendMailHandlerForTesting(std::function<bool(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace rt
