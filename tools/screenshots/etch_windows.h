#pragma once
// Pictures of the etch windows over a few sample contracts: the add window
// with a contract typed in, the edit window showing a contract, and the
// edit window in its search by name and VIN.
#include <QString>

namespace gui {
class SHELLWINDOW;
}

namespace screenshots {

bool SaveEtchWindows(gui::SHELLWINDOW* shell, const QString& folder);

}  // namespace screenshots
