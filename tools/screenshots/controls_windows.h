#pragma once
// Pictures of the edit controls: a window with each field of the family,
// and the popup calculator open under a calculator field.
#include <QString>

namespace screenshots {

bool SaveControlWindows(const QString& folder);

}  // namespace screenshots
