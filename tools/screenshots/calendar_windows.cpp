#include "calendar_windows.h"

#include "picture.h"

#include "controls/calendar_dialog.h"

#include "gui/controls.h"
#include "gui/resource.h"

#include "runtime/date.h"

#include <QApplication>
#include <QPainter>

namespace screenshots {
namespace {

const gui::Registration fieldWindow(gui::DialogTemplate{
    "CalendarPicture", "Date field", 200, 150, gui::WindowStyle::Caption, "MS Shell Dlg", 8, {}});

class FieldWindow : public gui::DIALOGWINDOW {
public:
    FieldWindow() : DIALOGWINDOW(nullptr, false) {
        Create("CalendarPicture");
        Form()->setFixedSize(320, 230);
        Handle()->setFixedSize(320, 230);
    }
};

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The window with the dialog drawn over it where it stands, both framed.
QPixmap Together(QWidget* window, QWidget* dialog) {
    QPixmap back = Framed(window);
    const QPixmap front = Framed(dialog);
    QPainter p(&back);
    // The dialog's frame stands where it was moved to; the window's client
    // area starts below a title bar of 24 pixels and a border of 1.
    p.drawPixmap(dialog->pos() - window->pos() + QPoint(1, 25), front);
    return back;
}

bool Save(const QString& folder, const QString& name, int firstDay, rt::Date date) {
    FieldWindow window;
    window.Handle()->move(40, 40);
    auto* field = new gui::SINGLELINEEDIT(&window, 300, gui::POINT{20, 230 - 20 - 22}, gui::DIMENSION{140, 22});
    field->TextValue(date.ToString());
    window.Show();
    Settle();
    controls::DLGPECALENDAR dialog(&window, field, true, firstDay);
    dialog.Handle()->show();
    Settle();
    return screenshots::Save(Together(window.Handle(), dialog.Handle()), folder, name);
}

}  // namespace

bool SaveCalendarWindows(const QString& folder) {
    bool ok = Save(folder, "calendar-monday.png", 2, rt::Date::FromYmd(2026, 3, 18));
    ok = Save(folder, "calendar-sunday.png", 1, rt::Date::FromYmd(2026, 2, 10)) && ok;
    return ok;
}

}  // namespace screenshots
