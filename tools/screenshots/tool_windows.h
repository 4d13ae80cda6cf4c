#pragma once
// Pictures of the import window, the table maintenance dialog, the progress
// window at 25 % with its sub bar, and the report copies dialog.
#include <QString>

namespace gui {
class SHELLWINDOW;
}

namespace screenshots {

bool SaveToolWindows(gui::SHELLWINDOW* shell, const QString& folder);

}  // namespace screenshots
