#pragma once
// Pictures of the edit controls' calendar: the calendar dialog open under a
// date field, once with Monday and once with Sunday as the first day of the
// week.
#include <QString>

namespace screenshots {

bool SaveCalendarWindows(const QString& folder);

}  // namespace screenshots
