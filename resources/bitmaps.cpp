// Bitmap resources: the start-up picture "SPLASH_BMP" and the four record
// navigation buttons, drawn when first asked for.
#include "gui/resource.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

// A car seen from the side inside a shield, over a blue sky, with the name.
QImage Splash() {
    QImage img(107, 100, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(16, 48, 112));
    sky.setColorAt(1, QColor(96, 160, 224));
    // A new QImage starts with undefined pixels, so the sky must cover all of it before anything
    // else is drawn.
    p.fillRect(img.rect(), sky);

    QPainterPath shield;
    // The outline is symmetric about x = 53.5, half the width of 107: its sides at 19 and 88 each
    // lie 34.5 away. The last curve returns to the starting point.
    shield.moveTo(53.5, 6);
    shield.cubicTo(68, 12, 80, 12, 88, 11);
    shield.cubicTo(88, 45, 78, 63, 53.5, 76);
    shield.cubicTo(29, 63, 19, 45, 19, 11);
    shield.cubicTo(27, 12, 39, 12, 53.5, 6);
    QLinearGradient silver(19, 0, 88, 0);
    silver.setColorAt(0, QColor(235, 235, 240));
    silver.setColorAt(1, QColor(160, 165, 175));
    p.setPen(QPen(QColor(40, 40, 60), 1.5));
    p.setBrush(silver);
    p.drawPath(shield);

    // The car: body, cabin, windows, wheels.
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(196, 24, 32));
    QPainterPath body;
    // Runs from the lower left corner over the roof at y = 29 to the lower right. Closing the path
    // draws the bottom edge at y = 49, the height of the wheel centres.
    body.moveTo(29, 49);
    body.lineTo(29, 42);
    body.quadTo(30, 38, 36, 37);
    body.lineTo(42, 36);
    body.lineTo(48, 29);
    body.lineTo(63, 29);
    body.lineTo(70, 36);
    body.quadTo(78, 37, 79, 42);
    body.lineTo(79, 49);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(200, 225, 245));
    // The windows go over the finished body; the gap from x = 54 to 57 leaves a red pillar between
    // them.
    p.drawPolygon(QPolygon({QPoint(45, 36), QPoint(49, 31), QPoint(54, 31), QPoint(54, 36)}));
    p.drawPolygon(QPolygon({QPoint(57, 36), QPoint(57, 31), QPoint(62, 31), QPoint(67, 36)}));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(39, 49), 5, 5);
    p.drawEllipse(QPointF(69, 49), 5, 5);
    // The hubs share the wheels' centres, so they have to be drawn after them to stay visible.
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(QPointF(39, 49), 2, 2);
    p.drawEllipse(QPointF(69, 49), 2, 2);

    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels does not depend on the screen's resolution, so the name keeps to its strip
    // of 19 rows below the shield.
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 79, 107, 19), Qt::AlignCenter, QStringLiteral("ZARVO"));
    p.end();
    return img;
}

enum class Symbol { Top, Previous, Next, End };

// A raised grey button face of 26 x 17 pixels with a black arrow symbol.
QImage NavigationButton(Symbol s) {
    QImage img(26, 17, QImage::Format_Indexed8);
    // These four entries have their own numbering: 0 black, 1 dark grey, 2 grey and 3 white.
    img.setColorTable({qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255)});
    img.fill(2);
    for (int x = 0; x < 26; ++x) {
        img.setPixel(x, 0, 3);
        img.setPixel(x, 16, 0);
        img.setPixel(x, 15, 1);
    }
    for (int y = 0; y < 17; ++y) {
        img.setPixel(0, y, 3);
        img.setPixel(25, y, 0);
        img.setPixel(24, y, 1);
    }
    // The left column's white has just covered this corner, so the black of the bottom edge is put
    // back.
    img.setPixel(0, 16, 0);
    img.setPixel(25, 0, 0);
    // Triangles of 7 rows, 4 columns deep, around the face's middle row 8.
    auto triangle = [&](int tipX, int dir) {
        // At distance d from the tip the column is 2d + 1 pixels tall: 1, 3, 5, then 7. With `dir`
        // 1 the columns follow to the right, so the arrow points left; -1 turns it round.
        for (int d = 0; d < 4; ++d)
            for (int y = 8 - d; y <= 8 + d; ++y) img.setPixel(tipX + dir * d, y, 0);
    };
    auto bar = [&](int x) {
        // Two pixels wide and as tall as the triangle's base, rows 5 to 11.
        for (int y = 5; y <= 11; ++y) img.setPixel(x, y, 0), img.setPixel(x + 1, y, 0);
    };
    switch (s) {
    case Symbol::Top: bar(8); triangle(11, 1); break;
    case Symbol::Previous: triangle(11, 1); break;
    case Symbol::Next: triangle(14, -1); break;
    // Mirrors Top: the bar fills columns 16 and 17 instead of 8 and 9, again one column away from
    // the triangle.
    case Symbol::End: triangle(14, -1); bar(16); break;
    }
    return img;
}

// Constructing these objects at program start registers only a name and a maker. The drawing has
// to wait, as painting text with Qt needs a running application object.
const gui::Registration splash("SPLASH_BMP", gui::BitmapMaker(Splash));
const gui::Registration top("GOTOTOP", gui::BitmapMaker([] { return NavigationButton(Symbol::Top); }));
const gui::Registration previous("GOTOPREVIOUS", gui::BitmapMaker([] { return NavigationButton(Symbol::Previous); }));
const gui::Registration next("GOTONEXT", gui::BitmapMaker([] { return NavigationButton(Symbol::Next); }));
const gui::Registration end("GOTOEND", gui::BitmapMaker([] { return NavigationButton(Symbol::End); }));

}  // namespace
