#pragma once
// Pictures of the contract windows of the vehicle products other than
// etch, over a few sample contracts: each add window with a contract typed
// in, each edit window showing its grid.
#include <QString>

namespace gui {
class SHELLWINDOW;
}

namespace screenshots {

bool SaveContractWindows(gui::SHELLWINDOW* shell, const QString& folder);

}  // namespace screenshots
