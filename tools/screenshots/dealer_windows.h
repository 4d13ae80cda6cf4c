#pragma once
// Pictures of the dealer windows over a few sample dealers: the dealer
// search list, the dealer add window and the dealer edit window.
#include <QString>

namespace gui {
class SHELLWINDOW;
}

namespace screenshots {

bool SaveDealerWindows(gui::SHELLWINDOW* shell, const QString& folder);

}  // namespace screenshots
