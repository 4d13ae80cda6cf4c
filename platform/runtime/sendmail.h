#pragma once
// The runtime's mail routine: hands a file to the system's mail client to
// be sent. This system has no such client, so the hand-off fails.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

// `window` is the handle of the asking window (0: none); `file` the full
// name of the message body; `dialog` true asks the client to show its send
// dialog. True when the client took the file.
bool DoSendMail(unsigned window, std::string_view file, int dialog);

// Test seam: the handler answers in place of the system.
void SetSendMailHandlerForTesting(std::function<bool(const std::string& file)> handler);

}  // namespace rt
