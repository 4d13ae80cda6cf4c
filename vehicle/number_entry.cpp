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

QRegularExpression NumberPattern(int length, int decimals) {
    const int whole = std::max(1, length - (decimals > 0 ? decimals + 1 : 0));
    // A minus sign takes one of the whole places.
    QString re = QStringLiteral("(-\\d{0,%1}|\\d{0,%2})").arg(whole - 1).arg(whole);
    if (decimals > 0) {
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
        edit->Edit()->setValidator(
            new QRegularExpressionValidator(NumberPattern(spec->Length(), spec->Decimals()), edit->Edit()));
    }
}

}  // namespace vehicle
