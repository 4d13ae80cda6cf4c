#include "gui/dialogunits.h"

#include "gui/cp1252.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace gui {

DialogBase BaseUnits(const QFont& font) {
    QFontMetrics fm(font);
    int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogBase b;
    b.x = (width / 26 + 1) / 2;
    // The platform measures the height with its faces' internal leading
    // (13 pixels for an 8-point face); Liberation Sans has none, so the
    // em height with that leading is taken where it is the larger.
    const int em = QFontInfo(font).pixelSize();
    b.y = std::max(fm.height(), (em * 6 + 2) / 5);
    if (b.x <= 0) b.x = 6;
    if (b.y <= 0) b.y = 13;
    return b;
}

QRect DialogToPixels(const DialogBase& b, int x, int y, int width, int height) {
    auto mx = [&](int v) { return (v * b.x + 2) / 4; };
    auto my = [&](int v) { return (v * b.y + 4) / 8; };
    return QRect(mx(x), my(y), mx(width), my(height));
}

QFont DialogFont(const std::string& name, int points) {
    QFont f(ToQt(name));
    f.setPointSize(points > 0 ? points : 8);
    return f;
}

}  // namespace gui
