#include "gui/beep.h"

#include "gui/seams.h"

namespace gui {

// One beep seam for the whole library: the one of seams.h.
void MessageBeep() { Beep(); }

}  // namespace gui
