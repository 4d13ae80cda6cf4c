/*
 * Builds one window from a list of field descriptions, pictures it, then opens the calculator and
 * the calendar beside two of its fields and pictures each pair. The fields are made by class name
 * through the control factory and kept in list order, and the popups find their field by its place
 * in that order. Each popup is given its origin by the field before it is shown, and WithPopup
 * joins the two separate windows into one picture by their positions.
 */
#include "controls_windows.h"

#include "picture.h"

#include "controls/calendar_dialog.h"
#include "controls/popupcalc.h"
#include "controls/rightsle.h"

#include "gui/controlclasses.h"
#include "gui/controls.h"
#include "gui/cp1252.h"
#include "gui/dialogwindow.h"
#include "gui/resource.h"

#include "rdd/fieldspec.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <memory>

namespace screenshots {
namespace {

// Registered during static initialization, under the same name that SampleWindow passes to Create.
// The control list is empty because SaveControlWindows adds the controls in code.
const gui::Registration sampleTemplate(gui::DialogTemplate{
    "EditControlsSample", "Edit controls", 250, 190, gui::WindowStyle::Caption | gui::WindowStyle::SysMenu,
    "MS Shell Dlg", 8, {}});

class SampleWindow : public gui::DIALOGWINDOW {
public:
    SampleWindow() : DIALOGWINDOW(nullptr, false) {
        SetName("EditControlsSample");
        Create("EditControlsSample");
    }
};

// What is needed to make one row: the label, the class for the factory, the type, length, decimals
// and picture for its field spec, and the text to show.
struct SampleField {
    const char* label;
    const char* className;
    char type;
    int length, decimals;
    const char* picture;
    const char* text;
};

// The order matters: SaveControlWindows opens the calculator at index 5, PBCALCSLE, and the
// calendar at index 8, DATESLE. A row put in before these shifts both. Texts are written as they
// appear on screen, so 1,234.50 has two leading blanks to fill the ten places of 999,999.99.
constexpr SampleField kFields[] = {
    {"Amount (RIGHTSLE):", "RIGHTSLE", 'N', 10, 2, "999,999.99", "  1,234.50"},
    {"Refund (RIGHTSLE):", "RIGHTSLE", 'N', 7, 2, "@( 9999.99", "  (12.50)"},
    {"Time (RIGHTSLE):", "RIGHTSLE", 'C', 5, 0, "99:99", "12:30"},
    {"Name (RIGHTSLE):", "RIGHTSLE", 'C', 20, 0, "", "HENDERSON"},
    {"Premium (CALCSLE):", "CALCSLE", 'N', 9, 2, "99,999.99", "   299.00"},
    {"Premium (PBCALCSLE):", "PBCALCSLE", 'N', 9, 2, "99,999.99", "   249.50"},
    {"Total (INLINECALCSLE):", "INLINECALCSLE", 'N', 9, 2, "99,999.99", "   360.00"},
    {"Total (PBINLINECALCSLE):", "PBINLINECALCSLE", 'N', 9, 2, "99,999.99", "    20.00"},
    {"Sold on (DATESLE):", "DATESLE", 'D', 8, 0, "", "03/18/2026"},
    {"Table (PBFILESLE):", "PBFILESLE", 'C', 60, 0, "", "/data/dealers.dbf"},
    {"Folder (PBFOLDERSLE):", "PBFOLDERSLE", 'C', 60, 0, "", "/data/reports"},
    {"Dealer (SEARCHSLE):", "SEARCHSLE", 'C', 20, 0, "", "HENDERSON"},
    {"Seconds (TIMERSLE):", "TIMERSLE", 'N', 5, 0, "", "   90"},
};

// Several rounds, because handling one event can post others.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The window and a popup placed beside one of its fields, framed, each
// where it stands on a desktop: offscreen windows have no frame, so the
// window's title bar is drawn above its content and the popup's frame
// starts where the popup was placed.
QPixmap WithPopup(QWidget* window, QWidget* popup) {
    const QPixmap back = Framed(window), front = Framed(popup);
    // Finds where the framed picture starts if the window's content is to stay at its real
    // position, counting one pixel of border at the left and the bottom. With content at 40,40 and
    // a frame 26 pixels taller than the window, that is 39,15.
    const QPoint backAt = window->geometry().topLeft() - QPoint(1, back.height() - window->height() - 1);
    const QPoint frontAt = popup->geometry().topLeft();
    // The smallest rectangle that holds both pictures. Subtracting its top left corner below turns
    // desktop positions into positions in the picture, so a popup that reaches left of or above
    // the window still fits.
    const QRect all = QRect(backAt, back.size()) | QRect(frontAt, front.size());
    QPixmap out(all.size());
    out.fill(QColor(0, 128, 128));
    QPainter p(&out);
    p.drawPixmap(backAt - all.topLeft(), back);
    // Drawn last, so that the popup covers the window where they overlap.
    p.drawPixmap(frontAt - all.topLeft(), front);
    return out;
}

}  // namespace

bool SaveControlWindows(const QString& folder) {
    SampleWindow window;
    window.Handle()->move(40, 40);
    QWidget* form = window.Form();
    const int rowHeight = 30, labelWidth = 160, fieldWidth = 150, height = 22;
    // Thirteen rows of 30 pixels plus 20 make a form 410 pixels high.
    form->setFixedSize(labelWidth + fieldWidth + 40, 20 + rowHeight * static_cast<int>(std::size(kFields)));
    window.Handle()->setFixedSize(form->size());
    std::vector<controls::RIGHTSLE*> fields;
    int id = 200, y = 12;
    for (const SampleField& f : kFields) {
        // Control positions count upwards from the bottom edge while y runs down, so it is turned
        // over: the first row has 410 - 12 - 22 = 376, the next 346, the last 16.
        const int bottom = form->height() - y - height;
        new gui::FIXEDTEXT(&window, ++id, gui::POINT{12, bottom - 3}, gui::DIMENSION{labelWidth, height}, f.label);
        auto spec = std::make_shared<rdd::FIELDSPEC>(rdd::HYPERLABEL("SAMPLE"), f.type, f.length, f.decimals);
        spec->Picture(f.picture);
        auto* field = dynamic_cast<controls::RIGHTSLE*>(
            gui::CreateControl(f.className, &window, ++id, gui::POINT{12 + labelWidth, bottom},
                               gui::DIMENSION{fieldWidth, height}));
        // Every class in the list has to be a RIGHTSLE; an unknown or different one ends the run
        // before the first picture.
        if (!field) return false;
        field->FieldSpec(spec);
        // Goes straight to the Qt edit, after the spec is in place, so the text is shown as
        // listed.
        field->Edit()->setText(gui::ToQt(f.text));
        fields.push_back(field);
        y += rowHeight;
    }
    window.Show();
    Settle();
    bool ok = Save(Framed(window.Handle()), folder, "edit-controls.png");

    // The calculator under the PBCALCSLE field, after 249.5 + 50.
    controls::RIGHTSLE* field = fields[5];
    controls::POPUPCALC calc(&window, rt::Value("249.5"));
    field->SETORIGIN(calc.Handle());
    calc.Handle()->show();
    Settle();
    calc.Operation('+');
    calc.Digit('5');
    calc.Digit('0');
    calc.BMEMPLUS();
    Settle();
    ok = Save(WithPopup(window.Handle(), calc.Handle()), folder, "edit-controls-calculator.png") && ok;
    calc.QUITBUTTON();

    // The calendar under the date field, with Monday and with Sunday first.
    controls::RIGHTSLE* date = fields[8];
    // The first day is 2 for Monday and 1 for Sunday, and the texts are dates with the month
    // first.
    const struct {
        int firstDay;
        const char* text;
        const char* name;
    } calendars[] = {{2, "03/18/2026", "calendar-monday.png"}, {1, "02/10/2026", "calendar-sunday.png"}};
    for (const auto& c : calendars) {
        // Set before the dialog is made, because the dialog is constructed over this field.
        date->Edit()->setText(c.text);
        controls::DLGPECALENDAR dialog(&window, date, true, c.firstDay);
        date->SETORIGIN(dialog.Handle());
        dialog.Handle()->show();
        Settle();
        ok = Save(WithPopup(window.Handle(), dialog.Handle()), folder, c.name) && ok;
        dialog.Handle()->hide();
    }
    return ok;
}

}  // namespace screenshots
