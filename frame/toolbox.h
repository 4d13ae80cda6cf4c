#pragma once
// Small free functions of the toolbox: the temporary folder and a temporary
// file, a single-instance test, a repeated open test of a file, key codes
// to characters, a developer dump of the live objects, and a debug line.
#include <string>
#include <string_view>

namespace frame {

// The temporary folder, ending in "/".
std::string TEMPPATH();
// A new empty file "$$$" + hex digits + ".TMP" in the temporary folder, its
// full name; "" when none could be made.
std::string TEMPFILE();
// True when a holder of `name` exists already (another process, or an
// earlier call of this one); the lock taken is held for the process's life.
bool ALREADYRUNNING(std::string_view name);
// Opens and closes `file` with the open-mode word `mode`, up to `tries`
// times in a row (0: 3); true on the first success.
bool NETOPENCHECK(std::string_view file, unsigned mode = 0, int tries = 0);
// "0".."9" for 48..57 and 96..105 (the keypad), "A".."Z" for 65..90, else "".
std::string VKC2C(int keyCode);
// Lists the live objects on standard output.
void MYGCDUMP(unsigned flags = 0);
// A line to the debug output: standard error and the runtime's debug sink.
void MYDEBUG(std::string_view text);

}  // namespace frame
