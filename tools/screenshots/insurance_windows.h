#pragma once
// Pictures of the nine insurance windows over a few sample contracts: each
// add window with a contract typed in, each edit window over its table.
#include <QString>

namespace gui {
class SHELLWINDOW;
}

namespace screenshots {

bool SaveInsuranceWindows(gui::SHELLWINDOW* shell, const QString& folder);

}  // namespace screenshots
