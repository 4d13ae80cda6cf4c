// The calculator pictures: the side button's "CALCUP" (released) and
// "CALCDN" (pressed), 30 x 20 pixels in 16 colours, and the popup
// calculator's icon "POPUPCALCICO", 32 x 32 in 16 colours.
#include "resources/bitmap_paint.h"

#include "gui/resource.h"

#include <QPainter>

namespace {

using namespace resources;

// A small calculator: a dark frame, a display and a 3 x 3 pad of keys,
// the "=" key red. (x, y) is its top-left corner; `scale` 1 or 2.
void Calculator(QImage& img, int x, int y, int scale) {
    const int w = 11 * scale, h = 14 * scale;
    Fill(img, x, y, w, h, Black);
    Fill(img, x + scale, y + scale, w - 2 * scale, h - 2 * scale, Grey);
    Fill(img, x + 2 * scale, y + 2 * scale, w - 4 * scale, 3 * scale, DarkGreen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Fill(img, x + (2 + col * 3) * scale, y + (6 + row * 3) * scale, 2 * scale, 2 * scale,
                 row == 2 && col == 2 ? Red : DarkGrey);
}

// The button's face: raised when released, sunken and the picture one
// pixel lower right when pressed.
QImage CalcButton(bool pressed) {
    QImage img = PaletteImage(30, 20, Grey);
    ButtonFace(img, pressed);
    const int shift = pressed ? 1 : 0;
    Calculator(img, 9 + shift, 3 + shift, 1);
    return img;
}

QImage CalcIcon() {
    QImage img(32, 32, QImage::Format_Indexed8);
    QList<QRgb> colours = Palette16();
    colours[3] = qRgba(0, 0, 0, 0);  // the transparent background
    img.setColorTable(colours);
    img.fill(3);
    Calculator(img, 5, 2, 2);
    return img;
}

const gui::Registration calcUp("CALCUP", gui::BitmapMaker([] { return CalcButton(false); }));
const gui::Registration calcDown("CALCDN", gui::BitmapMaker([] { return CalcButton(true); }));
const gui::Registration calcIcon("POPUPCALCICO", gui::IconMaker([] {
    return QIcon(QPixmap::fromImage(CalcIcon()));
}));

}  // namespace
