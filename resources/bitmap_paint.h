#pragma once
// Drawing helpers of the bitmap resources: the platform's 16-colour
// palette, filled rectangles, and the raised or sunken face of a button.
#include <QImage>
#include <QList>

namespace resources {

enum Colour {
    Black = 0, DarkRed = 1, DarkGreen = 2, Olive = 3, Navy = 4, Purple = 5, Teal = 6, Grey = 7,
    DarkGrey = 8, Red = 9, Green = 10, Yellow = 11, Blue = 12, Magenta = 13, Cyan = 14, White = 15
};

// The 16 colours of the platform's standard palette, in Colour order.
QList<QRgb> Palette16();
// An image of the palette's colours (256 entries when `colours` is 256,
// the first 16 being the standard ones), filled with `background`.
QImage PaletteImage(int width, int height, int background, int colours = 16);
void Fill(QImage& img, int x0, int y0, int w, int h, int colour);
// A button face over the whole image: light top and left edges and dark
// bottom and right ones when released, the other way round when pressed.
void ButtonFace(QImage& img, bool pressed);

}  // namespace resources
