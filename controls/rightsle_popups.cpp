// The picture edit field's popup calculator and the placing of a popup
// beside the field.
#include "controls/popupcalc.h"
#include "controls/rightsle.h"

#include "gui/window.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace controls {

void RIGHTSLE::SHOWCALC() {
    NumericEdit* en = Engine();
    if (!en) return;
    en->text = TextValue();
    POPUPCALC calc(Owner(), rt::Value(en->CalcStartText()));
    SETORIGIN(calc.Handle());
    calc.Show();
    const std::string result = calc.SEXPORT();
    if (!result.empty() && Edit()) {
        // "Error", or a number the picture cannot show, leaves the field as
        // it was, with the beep.
        LoadEngine(*en);
        en->TakeCalcResult(result);
        StoreEngine(*en);
    }
    if (QWidget* w = Handle()) w->activateWindow();
    SetFocus();
}

void RIGHTSLE::SETORIGIN(QWidget* popup) {
    QLineEdit* field = Edit();
    if (!popup || !field) return;
    const QPoint topLeft = field->mapToGlobal(QPoint(0, 0));
    // Edges as the platform counts them: right and bottom just outside.
    const int fTop = topLeft.y(), fLeft = topLeft.x();
    const int fRight = fLeft + field->width(), fBottom = fTop + field->height();
    QScreen* screen = field->screen() ? field->screen() : QGuiApplication::primaryScreen();
    const QRect d = screen->geometry();
    const int dTop = d.y(), dBottom = d.y() + d.height(), dRight = d.x() + d.width();
    // The frame's size is known once the window exists.
    popup->winId();
    const QSize size = popup->frameGeometry().size();
    const int h = size.height(), w = size.width();

    // Below the field, unless the popup standing there would pass the
    // screen's bottom; then above it.
    int y = fBottom + 2 + h > dBottom ? fTop - 2 - h : fTop + 2 + field->height();
    if (fTop - 2 - h < dTop && fBottom + 2 + h > dBottom) y = dBottom - 2 - field->height() - h;
    const int x = fRight - 2 + w > dRight ? fRight - 2 - w : fLeft + 2;
    popup->move(x, y);
}

}  // namespace controls
