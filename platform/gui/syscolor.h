#pragma once
// The platform's system colours by their index, read from the application's
// palette at the moment of the call.
#include "gui/graphics.h"

namespace gui {

constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_3DLIGHT = 22;

// The colour of that index; black for an index the library does not know.
COLOR GetSysColor(int index);

}  // namespace gui
