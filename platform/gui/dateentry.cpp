/*
 * Limits date text by its shape alone, not by the calendar, and words the tip for text that is no
 * date.
 */
#include "gui/dateentry.h"

#include "runtime/datefmt.h"

namespace gui {

QValidator::State DateEntryRule::validate(QString& input, int&) const {
    int groups = 0, digits = 0;
    for (const QChar c : input) {
        if (c.isDigit() && c.unicode() < 0x80) {
            if (digits++ == 0) ++groups;
            // 12/05/2024 passes, while 12052024 is refused at its fifth digit.
            if (digits > 4 || groups > 3) return Invalid;
        } else if (c == u' ' || c == u'/' || c == u'.' || c == u'-') {
            // Repeated separators open no new group.
            digits = 0;
        } else {
            return Invalid;
        }
    }
    // Empty or partial text such as 12/ is acceptable too.
    return Acceptable;
}

bool BlankBeforeDate(const QString& text, int caret, const QString& typed) {
    return typed == QStringLiteral(" ") && text.left(caret).trimmed().isEmpty();
}

QString NotADateTip(const QString& typed) {
    return QStringLiteral("%1 is not a date. Type it as %2.")
        .arg(typed.trimmed(), QString::fromStdString(rt::GetDateFormat()));
}

}  // namespace gui
