#pragma once
// How a date field takes typing. It admits digits with blanks, "/", "."
// or "-" between the month, day and year: at most three groups of digits,
// none longer than a four-digit year, and no limit on the width, so that
// no digit typed is cut off unseen. A blank typed before any digit types
// nothing. A key the field refuses, and an entry that cannot be read,
// are answered with the same tip under the field.
#include <QString>
#include <QValidator>

namespace gui {

class DateEntryRule : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A blank typed at `caret` of `text` with nothing but blanks before it.
bool BlankBeforeDate(const QString& text, int caret, const QString& typed);

// The tip for a date entry that is no date: "13/45/2006 is not a date.
// Type it as MM/DD/YYYY."
QString NotADateTip(const QString& typed);

}  // namespace gui
