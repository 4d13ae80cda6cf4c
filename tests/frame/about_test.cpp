// The About box, the start-up picture and the navigation bitmaps.
#include "programfolder.h"

#include "frame/about.h"
#include "frame/navbitmaps.h"
#include "frame/splash.h"

#include "gui/controls.h"
#include "gui/cp1252.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <set>

namespace {

using frametest::Settle;

// Checks the frame's boxes and button pictures through their live widgets and pixels. Text and
// layout are read from a box that is merely constructed, while checks on the open box have to be
// queued before the modal call that shows it. The start-up picture runs against a clock that
// records sleeps and timers, and Settle lets the pending timer run. The bitmap test stands apart
// and uses no program folder.
class AboutTest : public frametest::ProgramFolder {};

TEST_F(AboutTest, TheTemplateTextIsReplacedBeforeTheBoxIsShown) {
    frame::HELPABOUT about(nullptr);
    EXPECT_EQ(about.Caption(), "Zarvo for Windows");
    const std::string text = about.Control("ABOUTTEXT")->TextValue();
    EXPECT_EQ(text, frame::AboutText());
    // With position 0, rfind can match only at the very start, so this is a prefix test that ends
    // just before the build stamp.
    EXPECT_EQ(text.rfind("\r Zarvo for Windows Application\r\r Version 1.0 (built ", 0), 0u);
    EXPECT_NE(text.find(")\r\r "), std::string::npos);
    auto* label = static_cast<QLabel*>(about.Control("ABOUTTEXT")->Handle());
    // One break at the start, two before the version and two after the closing bracket make five;
    // any further line in the text changes the count.
    EXPECT_EQ(label->text().count('\n'), 5);  // carriage returns break the lines

    auto* link = dynamic_cast<gui::SYSLINK*>(about.Control(201));
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->Handle()->isHidden());
    EXPECT_NE(link->TextValue().find("<a href="), std::string::npos);
    // The link lies in the free band below the picture, left of "OK".
    const QRect ok = about.Control("PUSHBUTTON1")->Handle()->geometry();
    EXPECT_LT(link->Handle()->geometry().right(), ok.left());
    EXPECT_GT(link->Handle()->geometry().top(), about.Control(102)->Handle()->geometry().bottom());
}

TEST_F(AboutTest, EnterPressesOk) {
    frame::HELPABOUT about(nullptr);
    bool shown = false;
    // A zero timer fires only when an event loop runs, here the one inside Show, so it has to be
    // queued beforehand.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        shown = box && box->isVisible();
        if (box) {
            auto* ok = static_cast<QPushButton*>(about.Control("PUSHBUTTON1")->Handle());
            EXPECT_TRUE(ok->isDefault());
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    about.Show();  // modal: returns once the box has ended
    EXPECT_TRUE(shown);
    EXPECT_FALSE(about.IsVisible());
}

TEST_F(AboutTest, TheStartUpPictureStaysOnTopAndGoesAfterItsTimer) {
    // QPointer turns null when the object is destroyed, which lets the last check see that the
    // window is gone without touching it.
    QPointer<frame::SPLASHSCREEN> splash = new frame::SPLASHSCREEN(nullptr);
    QWidget* frame = splash->Handle();
    splash->Show();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash->Control("SPLASHTEXT")->TextValue(), "Zarvo for Windows Application");
    EXPECT_EQ(clock.Sleeps(), std::vector<int>{1000});
    EXPECT_EQ(clock.Timers(), std::vector<int>{5000});
    Settle();
    EXPECT_FALSE(splash);  // its timer destroyed it
}

TEST(NavigationBitmaps, GreyButtonFacesWithBlackSymbols) {
    // A plain TEST has no fixture to create the application object, and Qt needs one before any
    // pixmap is made.
    gui::testing::EnsureApplication();
    struct Case {
        gui::BITMAP bitmap;
        std::vector<int> blackColumns;  // on the middle row
    };
    const Case cases[] = {
        {frame::GOTOTOP(), {8, 9, 11, 12, 13, 14}},
        {frame::GOTOPREVIOUS(), {11, 12, 13, 14}},
        {frame::GOTONEXT(), {11, 12, 13, 14}},
        {frame::GOTOEND(), {11, 12, 13, 14, 16, 17}},
    };
    for (const Case& c : cases) {
        QImage img = c.bitmap.Pixmap().toImage();
        ASSERT_EQ(img.size(), QSize(26, 17));
        std::set<QRgb> colours;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 26; ++x) colours.insert(img.pixel(x, y));
        EXPECT_LE(colours.size(), 16u);
        EXPECT_EQ(img.pixel(3, 3), qRgb(192, 192, 192));  // the grey face
        EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));  // raised: light top-left edge
        EXPECT_EQ(img.pixel(25, 16), qRgb(0, 0, 0));      // dark bottom-right edge
        std::vector<int> black;
        // Two columns are left out at each side, so the dark right edge is not counted as part of
        // a symbol.
        for (int x = 2; x < 24; ++x)
            if (img.pixel(x, 8) == qRgb(0, 0, 0)) black.push_back(x);
        EXPECT_EQ(black, c.blackColumns);
    }
    // Left-pointing symbols widen to the right, right-pointing to the left.
    QImage previous = frame::GOTOPREVIOUS().Pixmap().toImage(), next = frame::GOTONEXT().Pixmap().toImage();
    // On the middle row both arrows are black in columns 11 to 14, so direction shows only away
    // from it; two rows higher just the wide side is still black.
    EXPECT_EQ(previous.pixel(11, 6), qRgb(192, 192, 192));
    EXPECT_EQ(previous.pixel(14, 6), qRgb(0, 0, 0));
    EXPECT_EQ(next.pixel(11, 6), qRgb(0, 0, 0));
    EXPECT_EQ(next.pixel(14, 6), qRgb(192, 192, 192));
}

}  // namespace
