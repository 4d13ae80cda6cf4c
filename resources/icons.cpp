// Icon resource 101, the program's icon: a white "Z" on a blue shield, in
// 32 x 32 and 16 x 16 pixels.
#include "gui/resource.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage ProgramIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const qreal s = size / 32.0;
    QPainterPath shield;
    shield.moveTo(16 * s, 1 * s);
    shield.lineTo(29 * s, 5 * s);
    shield.cubicTo(29 * s, 19 * s, 24 * s, 26 * s, 16 * s, 31 * s);
    shield.cubicTo(8 * s, 26 * s, 3 * s, 19 * s, 3 * s, 5 * s);
    shield.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 128), std::max(1.0, s)));
    p.setBrush(QColor(0, 64, 192));
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 3 * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(10 * s, 9 * s), QPointF(22 * s, 9 * s), QPointF(10 * s, 22 * s),
                              QPointF(22 * s, 22 * s)}));
    p.end();
    return img;  // drawn without smoothing: four colours, as a 16-colour icon holds them
}

const gui::Registration icon101("101", gui::IconMaker([] {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ProgramIcon(32)));
    icon.addPixmap(QPixmap::fromImage(ProgramIcon(16)));
    return icon;
}));

}  // namespace
