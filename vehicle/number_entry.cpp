/*
 * Limits what can be typed into a window's numeric edits by giving each a Qt validator.
 * FitNumbersToFields works out the whole and decimal places from the field spec and the picture,
 * and NumberPattern turns the two counts into an expression. The controls need their specs and
 * pictures before the call, because it reads them once.
 */
#include "vehicle/number_entry.h"

#include "gui/controls.h"
#include "gui/window.h"
#include "runtime/settings.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace vehicle {
namespace {

// Needs whole to be at least 1, or the repeat count after the minus sign would be negative. With 5
// and 2 it admits 99999.99 and -9999.99. Each part may be empty, so a lone minus or "12." passes
// while typing.
QRegularExpression NumberPattern(int whole, int decimals) {
    // A minus sign takes one of the whole places.
    QString re = QStringLiteral("(-\\d{0,%1}|\\d{0,%2})").arg(whole - 1).arg(whole);
    if (decimals > 0) {
        // Escaped because a separator such as a dot has a meaning of its own in an expression. A
        // plain dot is accepted beside it.
        const QString sep = QRegularExpression::escape(QString(QChar(rt::settings().decimalSep)));
        re += QStringLiteral("((\\.|%1)\\d{0,%2})?").arg(sep).arg(decimals);
    }
    return QRegularExpression(re);
}

}  // namespace

void FitNumbersToFields(gui::WINDOW& window) {
    for (const auto& control : window.Controls()) {
        auto* edit = dynamic_cast<gui::SINGLELINEEDIT*>(control.get());
        const rdd::FIELDSPEC* spec = edit ? edit->FieldSpec().get() : nullptr;
        if (!spec || spec->ValType() != 'N' || !edit->Edit()) continue;
        int decimals = spec->Decimals();
        // The decimal point takes a place too: N 8.2 leaves 8 - 3 = 5 whole digits. The floor of 1
        // keeps NumberPattern's precondition.
        int whole = std::max(1, spec->Length() - (decimals > 0 ? decimals + 1 : 0));
        // A picture of nines narrows the field ("9999.99" over N 8.2, "99" over N 2).
        const std::string& picture = edit->Picture();
        if (!picture.empty() && picture.find_first_not_of("9.") == std::string::npos) {
            const auto dot = picture.find('.');
            // For "9999.99" over N 8.2 the dot is at 4, so whole drops from 5 to 4 and decimals
            // stay at 2. A picture without a dot leaves the decimals as they are.
            const int pictureWhole = int(dot == std::string::npos ? picture.size() : dot);
            whole = std::max(1, std::min(whole, pictureWhole));
            if (dot != std::string::npos) decimals = std::min(decimals, int(picture.size() - dot - 1));
        }
        // setValidator takes no ownership, so the edit is made the parent and deletes the
        // validator with itself.
        edit->Edit()->setValidator(new QRegularExpressionValidator(NumberPattern(whole, decimals), edit->Edit()));
    }
}

}  // namespace vehicle
