#pragma once
// Pictures of the edit controls: a window with each field of the family,
// the popup calculator open under a calculator field, and the calendar
// under the date field with Monday and with Sunday first.
#include <QString>

namespace screenshots {

bool SaveControlWindows(const QString& folder);

}  // namespace screenshots
