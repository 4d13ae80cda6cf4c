/*
 * Paints palette images pixel by pixel. Colours are indexes, not RGB values, so the Colour names
 * hold only for images whose table starts with Palette16's order, as PaletteImage's does.
 * ButtonFace draws its edges through Fill, which clips to the image.
 */
#include "resources/bitmap_paint.h"

namespace resources {

QList<QRgb> Palette16() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QImage PaletteImage(int width, int height, int background, int colours) {
    QImage img(width, height, QImage::Format_Indexed8);
    // A count of 256 appends 240 black entries; one below 16 still leaves all 16.
    QList<QRgb> table = Palette16();
    while (table.size() < colours) table.push_back(qRgb(0, 0, 0));
    img.setColorTable(table);
    img.fill(background);
    return img;
}

void Fill(QImage& img, int x0, int y0, int w, int h, int colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, colour);
}

void ButtonFace(QImage& img, bool pressed) {
    const int w = img.width(), h = img.height();
    const int light = pressed ? DarkGrey : White, dark = pressed ? White : Black;
    Fill(img, 0, 0, w, 1, light);
    Fill(img, 0, 0, 1, h, light);
    // Drawn after the light edges, so the bottom left and top right corners take the dark colour.
    Fill(img, 0, h - 1, w, 1, dark);
    Fill(img, w - 1, 0, 1, h, dark);
    if (!pressed) {
        Fill(img, 1, h - 2, w - 2, 1, DarkGrey);
        Fill(img, w - 2, 1, 1, h - 2, DarkGrey);
    }
}

}  // namespace resources
