#pragma once
// Pictures of the general shell pieces: the general browse window over the
// sample dealers in form and in table view with its tool bar, and the mail
// dialog with some formatted text.
#include <QString>

namespace gui {
class SHELLWINDOW;
}

namespace screenshots {

bool SaveGeneralWindows(gui::SHELLWINDOW* shell, const QString& folder);

}  // namespace screenshots
