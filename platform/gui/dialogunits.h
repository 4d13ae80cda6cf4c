#pragma once
// Dialog units: a quarter of the dialog font's average character width
// horizontally and an eighth of its height vertically, as the platform
// measures them, so that templates keep their proportions in any font.
#include <QFont>
#include <QRect>

namespace gui {

struct DialogBase {
    int x = 6;   // average character width in pixels
    int y = 13;  // character height in pixels
};

DialogBase BaseUnits(const QFont& font);
QRect DialogToPixels(const DialogBase& base, int x, int y, int width, int height);
// Font of a template: the platform's dialog faces map to Liberation Sans.
QFont DialogFont(const std::string& name, int points);

}  // namespace gui
