// The side buttons' pictures of the date, file, folder and search fields:
// "IBM_CALUP" / "IBM_CALDN" (a calendar leaf, 26 x 21 in 16 colours),
// "IBM_FOLDUP" / "IBM_FOLDDN" (a folder, 22 x 21 in 256 colours) and
// "IBM_MAGNIFUP" / "IBM_MAGNIFDN" (a magnifier, 22 x 21 in 16 colours).
// Pressed, the face is sunken and the picture one pixel lower right.
#include "resources/bitmap_paint.h"

#include "gui/resource.h"

namespace {

using namespace resources;

// A calendar leaf: a red band with two rings over a white page with rows
// of days, the last day marked.
void CalendarLeaf(QImage& img, int x, int y) {
    Fill(img, x, y + 1, 14, 12, Black);
    Fill(img, x + 1, y + 2, 12, 3, Red);
    Fill(img, x + 1, y + 5, 12, 7, White);
    Fill(img, x + 3, y, 1, 3, DarkGrey);
    Fill(img, x + 10, y, 1, 3, DarkGrey);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            Fill(img, x + 2 + col * 2, y + 6 + row * 2, 1, 1, row == 2 && col == 4 ? Red : DarkGrey);
}

// A folder: its tab and body outlined, the body yellow.
void Folder(QImage& img, int x, int y) {
    Fill(img, x, y, 6, 2, Olive);
    Fill(img, x, y + 2, 15, 10, Olive);
    Fill(img, x + 1, y + 1, 4, 1, Yellow);
    Fill(img, x + 1, y + 3, 13, 8, Yellow);
    Fill(img, x + 1, y + 3, 13, 1, White);
}

// A magnifier: a round glass in a black ring and a handle to the lower right.
void Magnifier(QImage& img, int x, int y) {
    const int cx = x + 5, cy = y + 5;
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            const int d = dx * dx + dy * dy;
            if (d <= 12) img.setPixel(cx + dx, cy + dy, dx + dy < -2 ? White : Cyan);
            else if (d <= 26) img.setPixel(cx + dx, cy + dy, Black);
        }
    for (int i = 0; i < 6; ++i) Fill(img, cx + 3 + i, cy + 3 + i, 3, 2, i < 1 ? Black : Navy);
}

template <void (*Picture)(QImage&, int, int)>
QImage Button(int width, int height, int colours, int x, int y, bool pressed) {
    QImage img = PaletteImage(width, height, Grey, colours);
    ButtonFace(img, pressed);
    const int shift = pressed ? 1 : 0;
    Picture(img, x + shift, y + shift);
    return img;
}

const gui::Registration calUp("IBM_CALUP", gui::BitmapMaker([] { return Button<CalendarLeaf>(26, 21, 16, 6, 3, false); }));
const gui::Registration calDown("IBM_CALDN", gui::BitmapMaker([] { return Button<CalendarLeaf>(26, 21, 16, 6, 3, true); }));
const gui::Registration foldUp("IBM_FOLDUP", gui::BitmapMaker([] { return Button<Folder>(22, 21, 256, 3, 4, false); }));
const gui::Registration foldDown("IBM_FOLDDN", gui::BitmapMaker([] { return Button<Folder>(22, 21, 256, 3, 4, true); }));
const gui::Registration magnifUp("IBM_MAGNIFUP",
                                 gui::BitmapMaker([] { return Button<Magnifier>(22, 21, 16, 3, 2, false); }));
const gui::Registration magnifDown("IBM_MAGNIFDN",
                                   gui::BitmapMaker([] { return Button<Magnifier>(22, 21, 16, 3, 2, true); }));

}  // namespace
