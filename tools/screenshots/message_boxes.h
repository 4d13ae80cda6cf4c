#pragma once
// Pictures of message boxes of each kind: a short text, a one-line error, a
// long text wrapped to several lines, a long file name broken inside, and
// a text of several lines.
#include <QString>

namespace screenshots {

bool SaveMessageBoxes(const QString& folder);

}  // namespace screenshots
