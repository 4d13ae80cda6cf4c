/*
 * Draws the month calendar and turns Qt's input into calls on the calendar model, which holds the
 * date and the layout. After a call that may move the date, ApplyRepaint fetches from the model
 * what has to be redrawn. The year edit is a pair of temporary child widgets that share their text
 * with the model, and it ends when the view regains the focus. A chosen date leaves through
 * onChoose and the closing through onClose, which PECALENDAR connects to its owner.
 */
#include "controls/calendar_widget.h"

#include "controls/engine/key_event.h"

#include "gui/cp1252.h"
#include "gui/resource.h"
#include "gui/window.h"

#include "runtime/numtext.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace controls {
namespace {

constexpr QColor kGrey(128, 128, 128);

// The right and bottom of a Rect lie just outside it, while QRect's corner points lie inside: left
// 0 and right 20 become the pixels 0 to 19, width 20.
QRect ToQt(const Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The calendar's keys as virtual-key codes; 0 for the others.
int CalendarKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_PageUp: return vk::PageUp;
    case Qt::Key_PageDown: return vk::PageDown;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_End: return vk::End;
    default: return 0;
    }
}

bool IsEnter(int qtKey) { return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter; }

// A line from (x1, y1) towards (x2, y2), the end point left out.
void LineTo(QPainter& p, int x1, int y1, int x2, int y2) {
    // Without this an empty line would still draw one pixel.
    if (x1 == x2 && y1 == y2) return;
    // Moves the end point one pixel back towards the start: (0, 0) to (10, 0) draws the pixels 0
    // to 9.
    const int dx = x2 > x1 ? -1 : (x2 < x1 ? 1 : 0), dy = y2 > y1 ? -1 : (y2 < y1 ? 1 : 0);
    p.drawLine(x1, y1, x2 + dx, y2 + dy);
}

}  // namespace

int LocaleFirstDayOfWeek() {
    // Qt numbers the days 1 Monday ... 7 Sunday; the model takes 0 Monday ... 6 Sunday.
    return FirstDayFromLocale(static_cast<int>(QLocale().firstDayOfWeek()) - 1);
}

// ---- the year field and its spinner

PECALENDARSLE::PECALENDARSLE(CalendarView* calendar) : QLineEdit(calendar), calendar_(calendar) {
    setObjectName(QStringLiteral("PECALENDARSLE"));
    setFrame(true);
    setAlignment(Qt::AlignCenter);
}

long PECALENDARSLE::PROCESSENTER() {
    calendar_->setFocus(Qt::OtherFocusReason);
    return 1;
}

void PECALENDARSLE::keyPressEvent(QKeyEvent* e) {
    if (IsEnter(e->key())) {
        PROCESSENTER();
        return;
    }
    // The spinner takes the arrow keys of its field.
    if (calendar_->Spinner() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        calendar_->Spinner()->Step(e->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void PECALENDARSLE::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    selectAll();
}

YearSpinner::YearSpinner(CalendarView* calendar)
    : QWidget(calendar), calendar_(calendar), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setObjectName(QStringLiteral("YearSpinner"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setGeometry(0, 0, 20, 10);
    down_->setGeometry(0, 10, 20, 10);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
    }
    QObject::connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void YearSpinner::Step(int change) {
    // A step out of the range is dropped before the calendar hears of it, so text and position
    // stay in agreement.
    if (position_ + change < MonthCalendar::kFirstYear || position_ + change > MonthCalendar::kLastYear) return;
    // The calendar is given the position before the step, so this call comes ahead of the
    // addition.
    calendar_->SpinnerChanged(position_, change);
    position_ += change;
}

// ---- the calendar

CalendarView::CalendarView(QWidget* parent, int width, int height)
    : QWidget(parent), model_(width, height, rt::Date::Today(), 0) {
    setObjectName(QStringLiteral("PECALENDAR"));
    model_.FIRSTDAYOFTHEWEEK(LocaleFirstDayOfWeek());
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(width, height);
    // Gives MonthRect and YearRect usable values before the first paint.
    Measure();
}

void CalendarView::CURRENTDATE(rt::Date d) {
    model_.CURRENTDATE(d);
    ApplyRepaint();
}

void CalendarView::FIRSTDAYOFTHEWEEK(int day) {
    model_.FIRSTDAYOFTHEWEEK(day);
    // Another first day moves every column, so the whole view is redrawn.
    update();
}

QRect CalendarView::CellRect(int row, int column) const { return ToQt(model_.CellRect(row, column)); }
QRect CalendarView::MonthRect() const { return ToQt(model_.RMONTH); }
QRect CalendarView::YearRect() const { return ToQt(model_.RYEAR); }

// RMONTH and RYEAR: where the title's month name and year stand, centred in
// the title band.
void CalendarView::Measure() {
    const QFontMetrics fm(font());
    const Rect title{0, 0, model_.NWIDTH, model_.NTITLEHEIGHT - 2};
    const QString month = gui::ToQt(model_.MonthText()), year = gui::ToQt(model_.YearText());
    const int w1 = fm.horizontalAdvance(month), w2 = fm.horizontalAdvance(year), h = fm.height();
    // With a band 200 wide, a month of 40 and a year of 30, x is 100 - 35 = 65: the month takes 65
    // to 105 and the year 105 to 135.
    const int x = (title.right - title.left) / 2 - (w1 + w2) / 2;
    const int y = (title.bottom - title.top) / 2 - h / 2;
    model_.RMONTH = {title.left + x, title.top + y, title.left + x + w1, title.bottom};
    model_.RYEAR = {model_.RMONTH.right, model_.RMONTH.top, model_.RMONTH.right + w2, model_.RMONTH.bottom};
}

void CalendarView::ApplyRepaint() {
    // The model's request is taken once per change; if it is neither Full nor Cells, nothing is
    // redrawn.
    const MonthCalendar::Repaint r = model_.TakeRepaint();
    using Kind = MonthCalendar::Repaint::Kind;
    if (r.kind == Kind::Full) {
        // The title may have a new width, so its rectangles are renewed now and not only when the
        // paint event comes.
        Measure();
        update();
    } else if (r.kind == Kind::Cells) {
        // Only the two cells and the lines around them.
        for (rt::Date d : {r.unhighlight, r.highlight}) {
            const int column = model_.CASTDATE2COLUMN(d);
            // Rows and columns count from 1. If the 1st stands in column 4, day 4 gives 6 / 7 + 1
            // = row 1, day 5 gives 7 / 7 + 1 = row 2, and day 15 gives 17 / 7 + 1 = row 3.
            const int row = (d.Day() + model_.CASTDATE2COLUMN(FIRSTDAYOFMONTH(d)) - 2) / 7 + 1;
            update(CellRect(row, column).adjusted(-1, -1, 2, 2));
        }
    }
}

void CalendarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button);
    p.fillRect(rect(), face);
    const int cw = model_.CellWidth(), bh = model_.BandHeight();
    const int gridLeft = model_.NGRIDLEFT, gridTop = model_.NGRIDTOP, gridRight = model_.NGRIDRIGHT,
              gridBottom = model_.NGRIDBOTTOM;

    // The box around the title band: white top and left, grey right and bottom.
    const int boxBottom = gridTop - 1;
    p.setPen(Qt::white);
    LineTo(p, 0, boxBottom, 0, 0);
    LineTo(p, 0, 0, gridRight, 0);
    p.setPen(kGrey);
    LineTo(p, gridRight, 0, gridRight, boxBottom);
    LineTo(p, gridRight, boxBottom, 0, boxBottom);

    // The lines between the bands and between the columns.
    for (int i = 1; i <= 6; ++i) {
        const int y = gridTop + bh * i, x = gridLeft + cw * i;
        p.setPen(Qt::white);
        LineTo(p, gridLeft, y, gridRight, y);
        LineTo(p, x, gridTop, x, gridBottom);
        p.setPen(kGrey);
        LineTo(p, gridLeft, y + 1, gridRight, y + 1);
        LineTo(p, x + 1, gridTop, x + 1, gridBottom);
    }

    // The title, its band filled with the face colour.
    Measure();
    const QRect title(0, 0, model_.NWIDTH, model_.NTITLEHEIGHT - 2);
    p.fillRect(title, face);
    p.setPen(pal.color(QPalette::WindowText));
    const QFontMetrics fm(font());
    // drawText takes the baseline at this point, so the ascent is added to the top of the
    // rectangle.
    p.drawText(model_.RMONTH.left, model_.RMONTH.top + fm.ascent(), gui::ToQt(model_.TitleText()));

    // The weekday names; Saturday and Sunday in red.
    for (const MonthCalendar::HeaderCell& c : model_.WeekdayHeader()) {
        p.setPen(c.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        p.drawText(ToQt(c.rect), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, gui::ToQt(c.name));
    }
    // The days of the month.
    p.setPen(Qt::black);
    for (const MonthCalendar::DayCell& c : model_.DayCells())
        p.drawText(ToQt(c.rect), Qt::AlignHCenter | Qt::AlignTop, gui::ToQt(c.text));

    // The arrows.
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // The tip is at x 10 and the base at x 14; the right arrow mirrors this from the grid's right
    // edge.
    const QPoint left[] = {{10, 13}, {14, 9}, {14, 17}};
    const QPoint right[] = {{gridRight - 10, 13}, {gridRight - 14, 9}, {gridRight - 14, 17}};
    p.drawPolygon(left, 3, Qt::WindingFill);
    p.drawPolygon(right, 3, Qt::WindingFill);

    // The current date, highlighted in its cell shrunk by one pixel.
    const rt::Date current = model_.CURRENTDATE();
    const QRect cell = CellRect(model_.CURRENTROWNUMBER(), model_.CURRENTCOLUMNNUMBER());
    // The fill covers the day number drawn above, so the number is drawn once more in the
    // highlight's text colour. This has to stay after the loop over the days.
    p.fillRect(cell.adjusted(1, 1, -1, -1), pal.color(QPalette::Highlight));
    p.setPen(pal.color(QPalette::HighlightedText));
    p.drawText(QRect(cell.left(), cell.top() + 2, cw, bh), Qt::AlignHCenter | Qt::AlignTop,
               gui::ToQt(rt::Str(current.Day(), 2, 0)));
}

bool CalendarView::event(QEvent* e) {
    // The calendar wants every key, Tab included.
    if (e->type() == QEvent::KeyPress) {
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it, so key
        // presses skip it.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

void CalendarView::keyPressEvent(QKeyEvent* e) {
    e->accept();  // Escape acts on its release; no key goes on to the dialog
    if (IsEnter(e->key())) {
        // A held Enter must not choose by repetition, for instance the one that has just handed
        // the focus back from the year field.
        if (!e->isAutoRepeat()) Choose();
        return;
    }
    if (const int key = CalendarKey(e->key())) {
        model_.KEYDOWN(key);
        ApplyRepaint();
    }
}

void CalendarView::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) PostClose();
}

void CalendarView::mouseReleaseEvent(QMouseEvent* e) {
    // The focus event arrives within this call, so a typed year is applied before the model judges
    // the click.
    setFocus(Qt::MouseFocusReason);  // closes an open year edit first
    const QPoint at = e->position().toPoint();
    switch (model_.MOUSEBUTTONUP(at.x(), at.y())) {
    case MonthCalendar::Action::OpenMonthMenu:
        // Requested before the menu opens, because EDITMONTH does not return until the menu is
        // closed.
        ApplyRepaint();
        EDITMONTH();
        break;
    case MonthCalendar::Action::OpenYearEdit: EDITYEAR(); break;
    default: ApplyRepaint(); break;
    }
}

void CalendarView::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (model_.MOUSEBUTTONDOUBLECLICK(at.x(), at.y()) == MonthCalendar::Action::Choose) Choose();
}

void CalendarView::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    HANDLEYEARSLE();
}

void CalendarView::Choose() {
    // The date is handed over before the close is posted, so the owner has it by the time it
    // closes. Either callback may be unset.
    if (onChoose) onChoose(model_.CURRENTDATE());
    PostClose();
}

void CalendarView::PostClose() {
    // Queued with this view as context: if the view is destroyed first, Qt drops the call.
    QMetaObject::invokeMethod(
        this, [this] { if (onClose) onClose(); }, Qt::QueuedConnection);
}

void CalendarView::EDITMONTH() {
    // The menu lives on the heap: as a child of this view it goes with the
    // view should the view be deleted while the menu is up.
    QPointer<CalendarView> self(this);
    QPointer<QMenu> menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MonthMenu"));
    for (const MonthCalendar::MenuItem& item : model_.MonthMenu()) {
        QAction* a = menu->addAction(gui::ToQt(item.text));
        a->setData(item.id);
    }
    QAction* chosen = menu->exec(mapToGlobal(QPoint(model_.RMONTH.left, model_.RMONTH.bottom)));
    if (!self || !menu) return;
    // Read before the menu is deleted, since the action belongs to the menu and goes with it.
    const int id = chosen ? chosen->data().toInt() : 0;
    delete menu.data();
    if (chosen) COMMAND(id);
}

void CalendarView::COMMAND(int id) {
    model_.COMMAND(id);
    ApplyRepaint();
}

void CalendarView::EDITYEAR() {
    const Rect field = model_.YearFieldRect();
    yearField_ = new PECALENDARSLE(this);
    yearField_->setGeometry(field.left, field.top, field.right - field.left, field.bottom - field.top);
    const Rect spin = model_.SpinnerRect();
    spinner_ = new YearSpinner(this);
    spinner_->setGeometry(spin.left, spin.top, spin.right - spin.left, spin.bottom - spin.top);
    // A new spinner stands at 0, from where a single step would fall outside the range and be
    // refused.
    spinner_->Position(model_.spinnerPosition);
    // A click on the spinner leaves the focus in the year field.
    for (QWidget* w : {static_cast<QWidget*>(spinner_), static_cast<QWidget*>(spinner_->Up()),
                       static_cast<QWidget*>(spinner_->Down())})
        w->setFocusProxy(yearField_);
    yearField_->setText(gui::ToQt(model_.yearText));
    // textEdited reports the user's typing but not setText, so text that comes from the model is
    // not written back to it.
    QObject::connect(yearField_, &QLineEdit::textEdited, this,
                     [this](const QString& text) { model_.yearText = gui::FromQt(text); });
    yearField_->show();
    spinner_->show();
    yearField_->setFocus(Qt::OtherFocusReason);
    yearField_->selectAll();
}

void CalendarView::SpinnerChanged(int position, int change) {
    model_.SpinnerChanged(position, change);
    // The model works out the new year's text first; the field, when there is one, only shows it.
    if (yearField_) {
        yearField_->setText(gui::ToQt(model_.yearText));
        yearField_->selectAll();
    }
}

void CalendarView::HANDLEYEARSLE() {
    if (!model_.yearEditOpen) return;
    // The model closes its side of the edit first, working from yearText, which the field has kept
    // up to date; the widgets are not read again.
    model_.HANDLEYEARSLE();
    // Gone at once from the screen and the focus chain; freed when the
    // events that concern them are over.
    for (QWidget* w : {static_cast<QWidget*>(yearField_.data()), static_cast<QWidget*>(spinner_.data())}) {
        if (!w) continue;
        w->hide();
        w->deleteLater();
    }
    // deleteLater leaves the pointers set until the widgets are really gone. Cleared now, they
    // make YearField and Spinner report no open edit at once.
    yearField_.clear();
    spinner_.clear();
    ApplyRepaint();
}

// ---- the control

namespace {

// The view is made before the CONTROL base is constructed, because it is passed to that
// constructor as the control's widget.
CalendarView* MakeView(gui::WINDOW* owner, QSize size) { return new CalendarView(owner->Form(), size.width(), size.height()); }

}  // namespace

PECALENDAR::PECALENDAR(gui::WINDOW* owner, const gui::TemplateItem& item)
    : CONTROL(owner, item, MakeView(owner, owner->DialogRect(item.x, item.y, item.width, item.height).size())) {
    Connect();
}

PECALENDAR::PECALENDAR(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size)
    : CONTROL(owner, id, at, size, MakeView(owner, QSize(size.width, size.height))) {
    Connect();
    // Qt keeps a child hidden when it is added to a parent already on screen, so a control made in
    // code shows its view itself.
    View()->show();
}

// The cast holds because both constructors give the base a widget made by MakeView.
CalendarView* PECALENDAR::View() const { return static_cast<CalendarView*>(Handle()); }

// Hands the date to the owner and closes the owner by a posted close.
void PECALENDAR::Connect() {
    CalendarView* v = View();
    gui::WINDOW* owner = Owner();
    v->onChoose = [owner](rt::Date d) {
        // An owner that is not a CalendarOwner gets no date, but the calendar still closes it.
        if (auto* o = dynamic_cast<CalendarOwner*>(owner)) o->SelectDate(d);
    };
    // The close runs later from the event queue, when the owner's widget may be gone; the guarded
    // pointer is then null and nothing is closed.
    QPointer<QWidget> frame = owner->Handle();
    v->onClose = [frame] {
        if (frame) frame->close();
    };
}

}  // namespace controls
