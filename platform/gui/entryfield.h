#pragma once
// How an entry field takes typing, the same in a window's edit controls and
// in a browser's cells: its picture and field spec decide what it admits.
//
// - "@!" turns letters to capitals. A text field takes at most its width
//   (the text limit when one is set, else the field's length).
// - A number field admits the numbers that its field, and a picture of 9s
//   with at most one ".", can hold; a minus sign takes one of the whole
//   places (a term of N 1 takes 0 to 9, an amount of N 8.2 up to 99999.99
//   and down to -9999.99). A date field admits digits and separators
//   (see DateEntryRule); a blank typed before the date types nothing.
// - A template with other characters is a mask whose literals stay in the text.
// - In a number or date field the first character typed after the clerk
//   arrived at the field (by Tab, Enter, a mnemonic or a click into it),
//   after the program showed a value, or after the program moved the focus
//   there from another control of the window, starts a new entry; an arrow key,
//   Home, End, Backspace or Delete first edits the shown value in place.
//   An entry stays as typed while the clerk visits another window or a
//   popup menu: back in the field, the keys go on where the caret is.
// - A key the field refuses beeps; in a date field the tip below says why.
// - Leaving a number or date field (when the field checks on leaving) shows
//   what will be stored: a readable entry in its field's form ("1250.5"
//   becomes "1250.50", "3/7/06" becomes "03/07/2006"); one that cannot be
//   read beeps, the tip below says why, and the field keeps the focus with
//   its text selected; Enter that keeps the focus in the field does the
//   same. The control reports no edit of an entry that cannot be read, so
//   that its window never stores it (see SINGLELINEEDIT).
#include "rdd/fieldspec.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QLineEdit;

namespace gui {

// The picture turns letters to capitals ("@!", or a template with "!").
bool PictureMakesCapitals(const std::string& picture);

// An entry that cannot be read holds the focus: once the focus has settled
// where the clerk moved it, it comes back to `edit` with the text selected,
// unless it went to another window, the edit can no longer take it, or
// `putRight` now says the entry can be read. Nothing runs once `context`
// is gone.
void TakeFocusBack(QObject* context, QLineEdit* edit, std::function<bool()> putRight);

class EntryField : public QObject {
public:
    // Lives as long as the edit (its child).
    EntryField(QLineEdit* edit, bool checkOnLeave);

    // `upper`: capitals whatever the picture says (an upper-case style).
    void Rules(const std::string& picture, std::shared_ptr<rdd::FIELDSPEC> spec, int limit, bool upper);

    // The text as typed; a mask with nothing typed into it reads as empty.
    std::string Text() const;
    // Shows a text: in capitals under "@!", a text field's without trailing blanks.
    void Show(const std::string& text);
    // A number or date field's text reads as a value; other fields always do.
    bool Readable() const;
    bool Upper() const { return upper_; }

    // Whether the next character typed starts a new entry in a number or
    // date field is decided here alone. A control that takes the edit's
    // focus events before this filter sees them (one that takes its own
    // messages) hands them on: the focus arrived for `reason`, and the
    // focus left (true when to another control of the same window).
    void Arrived(Qt::FocusReason reason);
    bool Departed();
    // The program put text into the entry as though typed (a day picked
    // from a calendar): the next key goes on at the caret.
    void GoOn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    char Type() const;
    bool TakesNewEntries() const;  // a number or date field
    void Left();                   // the focus has left the field
    void Refuse();                 // a beep, and the tip under the field that says why
    void Reformat();
    // A character typed into a date field; true when it types nothing.
    bool TypeIntoDate(const QString& typed);
    QLineEdit* edit_;
    bool check_;
    std::shared_ptr<rdd::FIELDSPEC> spec_;
    bool upper_ = false;
    bool mask_ = false;
    std::string maskTemplate_;
    bool fresh_ = false;        // the next character typed starts a new entry (number and date fields)
    bool clickedInto_ = false;  // the focus came by a click, not yet known to be into the field
};

}  // namespace gui
