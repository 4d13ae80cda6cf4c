#pragma once
// PECALENDAR: the month calendar as a control, painted over the calendar
// model (controls/engine/month_calendar.h). The title band shows month and
// year between two arrows, a header row the weekday names (Saturday and
// Sunday in red wherever the first day of the week puts them), six week
// rows the days of the month with the current date highlighted, separated
// by white and grey lines. Keys, clicks, the month menu and the year edit
// move the current date; Enter or a double-click on a day hands the date to
// the owner and closes it, the release of Escape closes it without a date.
// Closing is posted, so it happens after the event that asked for it.
#include "controls/engine/month_calendar.h"

#include "gui/control.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

namespace controls {

// What the calendar needs of the window that holds it: a place for the
// date it hands over (the calendar dialog's DSELECTED).
class CalendarOwner {
public:
    virtual ~CalendarOwner() = default;
    virtual void SelectDate(rt::Date d) = 0;
};

// The calendar's first day of the week for the user's locale (Qt's
// QLocale), 1 Sunday ... 7 Saturday.
int LocaleFirstDayOfWeek();

class CalendarView;

// The year field: an edit over the year in the title. The whole year is
// selected whenever it gets the focus; Enter gives the focus back to the
// calendar, which applies the year (HANDLEYEARSLE).
class PECALENDARSLE : public QLineEdit {
public:
    explicit PECALENDARSLE(CalendarView* calendar);
    long PROCESSENTER();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    CalendarView* calendar_;
};

// The spinner beside the year field: two arrow buttons that step the year
// within 1752-2999.
class YearSpinner : public QWidget {
public:
    YearSpinner(CalendarView* calendar);
    int Position() const { return position_; }
    void Position(int year) { position_ = year; }
    // One step up (+1) or down (-1): the calendar hears position and change,
    // then the position takes the step within the range.
    void Step(int change);
    QToolButton* Up() const { return up_; }
    QToolButton* Down() const { return down_; }

private:
    CalendarView* calendar_;
    QToolButton* up_;
    QToolButton* down_;
    int position_ = 0;
};

class CalendarView : public QWidget {
public:
    CalendarView(QWidget* parent, int width, int height);

    MonthCalendar& Model() { return model_; }
    const MonthCalendar& Model() const { return model_; }
    // Called with the date to hand over (Enter, a double-click on a day).
    std::function<void(rt::Date)> onChoose;
    // Called, posted, when the owner is to close.
    std::function<void()> onClose;

    rt::Date CURRENTDATE() const { return model_.CURRENTDATE(); }
    void CURRENTDATE(rt::Date d);
    void FIRSTDAYOFTHEWEEK(int day);

    // The year edit, while open.
    PECALENDARSLE* YearField() const { return yearField_; }
    YearSpinner* Spinner() const { return spinner_; }
    void SpinnerChanged(int position, int change);
    void HANDLEYEARSLE();
    // The month menu's choice (a command id 3001-3012).
    void COMMAND(int id);

    // Where the title's month and year stand (measured when painted).
    QRect MonthRect() const;
    QRect YearRect() const;
    QRect CellRect(int row, int column) const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void Measure();
    void ApplyRepaint();
    void EDITMONTH();
    void EDITYEAR();
    void Choose();
    void PostClose();

    MonthCalendar model_;
    QPointer<PECALENDARSLE> yearField_;
    QPointer<YearSpinner> spinner_;
};

class PECALENDAR : public gui::CONTROL {
public:
    PECALENDAR(gui::WINDOW* owner, const gui::TemplateItem& item);
    PECALENDAR(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);

    CalendarView* View() const;
    rt::Date CURRENTDATE() const { return View()->CURRENTDATE(); }
    void CURRENTDATE(rt::Date d) { View()->CURRENTDATE(d); }
    void FIRSTDAYOFTHEWEEK(int day) { View()->FIRSTDAYOFTHEWEEK(day); }
    int FIRSTDAYOFWEEK() const { return View()->Model().FIRSTDAYOFWEEK(); }
    int CURRENTCOLUMNNUMBER() const { return View()->Model().CURRENTCOLUMNNUMBER(); }
    int CURRENTROWNUMBER() const { return View()->Model().CURRENTROWNUMBER(); }

private:
    void Connect();
};

}  // namespace controls
