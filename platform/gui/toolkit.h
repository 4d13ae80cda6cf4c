#pragma once
// The toolkit the program runs with. The keyboard's path (keypath.h) takes
// the toolkit's key events from its internal queue of window-system events,
// an interface that is not kept from one version of the toolkit to the
// next; the program runs only with the version it was built against.
#include <string>

namespace gui {

// Before the application object is made: the keyboard's path composes
// letters of several keys itself (composekeys.h), so the toolkit's own
// input method, which would send them around the path, is turned off.
void PrepareToolkit();

// The plain words for a toolkit other than the one built against; empty
// when they are the same version.
std::string ToolkitMismatch(const std::string& builtWith, const std::string& runsWith);

// After the application object is made: false, having said why on standard
// error and in a message box titled `program`, when the toolkit is not the
// one the program was built against.
bool ToolkitFits(const char* program);

}  // namespace gui
