#pragma once
// A short message right under an entry field (above it where the screen
// ends below the field, and moved as little as it takes to lie whole on
// the screen), where the clerk typed: why
// what was typed was not taken ("13/45/2006 is not a date ..."). It is a
// small window of its own (no title bar, above the field's window) whose
// window title is its text too, so that assistive tools read it. It goes
// at the next key typed into the field, when the field is put right (left
// with an entry that can be read) or gone, and at the latest after
// EntryMessageSeconds.
#include <QString>

class QLineEdit;

namespace gui {

constexpr int EntryMessageSeconds = 20;

void ShowEntryMessage(QLineEdit* edit, const QString& text);
// The message under the field goes, once what was typed has been put right.
void HideEntryMessage(QLineEdit* edit);
// The message shown under the field now, or an empty text.
QString EntryMessage(const QLineEdit* edit);

}  // namespace gui
