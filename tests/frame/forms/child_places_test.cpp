// Where the shell's child windows open: thirteen etch add windows opened in
// a row each lie whole in the work area (the cascade starts again at its
// top left rather than run out of it), and the tip of a date that cannot be
// read, typed in the last, lies whole on the screen.
#include "frame_fixture.h"

#include "frame/session.h"
#include "gui/controls.h"
#include "gui/dateentry.h"
#include "gui/entrymessage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace frametest {
namespace {

constexpr int kNewEtch = 24857;  // File > New Etch Policy, Alt+E

class ChildPlaces : public FrameTest {
protected:
    ChildPlaces() {
        frame::CURRENT_DLR_ID = 12;
        frame::CURRENT_ETCH_ID = "AB12";
        AddDealer(12, "BAYSIDE AUTO", "AB12");
    }
    ~ChildPlaces() override {
        frame::CURRENT_DLR_ID = 0;
        frame::CURRENT_ETCH_ID.clear();
    }
};

TEST_F(ChildPlaces, ThirteenAddWindowsOpenWholeInTheWorkAreaAndABadDatesTipOnTheScreen) {
    QMdiArea* area = Shell()->MdiArea();
    Shell()->Handle()->showMaximized();  // as the program shows it
    Settle();
    const QRect work(QPoint(0, 0), area->viewport()->size());
    QMdiSubWindow* last = nullptr;
    for (int n = 1; n <= 13; ++n) {
        Shell()->MenuCommand(kNewEtch);
        Settle();
        const QList<QMdiSubWindow*> open = area->subWindowList(QMdiArea::CreationOrder);
        ASSERT_EQ(open.size(), n);
        last = open.back();
        EXPECT_TRUE(work.contains(last->geometry())) << "window " << n << " at " << last->x() << "," << last->y();
    }
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    gui::WINDOW* window = gui::WINDOW::FromWidget(last->widget());
    ASSERT_NE(window, nullptr);
    auto* date = window->ControlAs<gui::SINGLELINEEDIT>("MAPP_DTE");
    ASSERT_NE(date, nullptr);
    date->SetFocus();
    Settle();
    Type(*window, "MAPP_DTE", "13/45/2006");
    QTest::keyClick(date->Edit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(gui::EntryMessage(date->Edit()), gui::NotADateTip(QStringLiteral("13/45/2006")));
    auto* tip = date->Edit()->findChild<QLabel*>(QStringLiteral("ENTRYMESSAGE"));
    ASSERT_NE(tip, nullptr);
    const QRect screen = date->Edit()->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(tip->geometry())) << "the tip at " << tip->x() << "," << tip->y() << ", "
                                                  << tip->width() << " wide";
}

}  // namespace
}  // namespace frametest
