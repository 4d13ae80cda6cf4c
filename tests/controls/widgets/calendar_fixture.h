#pragma once
// The widget tests of the calendar and the date field: today fixed at
// 18 March 2026 (a Wednesday) and dates in month/day/year order.
#include "fixture.h"

#include "runtime/date.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>

namespace controlstest {

// A double-click as a person gives it: press, release, press, release, the
// second press reported as the double-click.
inline void DoubleClick(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    Settle();
}

// Runs `action`; a modal dialog that it opens is recorded and closed.
// True when one opened.
inline bool ModalOpened(const std::function<void()>& action) {
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    action();
    Settle();
    return opened;
}

inline rt::Date Ymd(int y, int m, int d) { return rt::Date::FromYmd(y, m, d); }

class CalendarTest : public WidgetTest {
protected:
    void SetUp() override {
        rt::settings().dateOrder = rt::DateOrder::MDY;
        rt::settings().dateSeparator = '/';
        rt::settings().century = true;
        rt::SetTodayForTesting(Ymd(2026, 3, 18));
        WidgetTest::SetUp();
    }
    void TearDown() override { rt::SetTodayForTesting({}); }
};

}  // namespace controlstest
