// The key-up gate: a control hears a key's release only when it heard the
// key's press; a press that an accelerator took was heard by no control.
#include "gui/accelerator.h"
#include "gui/testing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Ears : public QWidget {
public:
    std::vector<std::pair<QEvent::Type, int>> heard;

protected:
    void keyPressEvent(QKeyEvent* e) override { heard.emplace_back(e->type(), e->key()); }
    void keyReleaseEvent(QKeyEvent* e) override { heard.emplace_back(e->type(), e->key()); }
};

void Send(QWidget* to, QEvent::Type type, int key, bool repeat = false) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(to, &e);
}

using Heard = std::vector<std::pair<QEvent::Type, int>>;

TEST(KeyUpGate, AReleaseIsHeardOnlyWhereItsPressWas) {
    gui::testing::EnsureApplication();
    gui::InstallKeyFilter();
    Ears pressedHere, releasedHere;
    Send(&pressedHere, QEvent::KeyPress, Qt::Key_Return);
    Send(&releasedHere, QEvent::KeyRelease, Qt::Key_Return);  // the press opened this one
    EXPECT_EQ(releasedHere.heard, Heard{});
    Send(&releasedHere, QEvent::KeyRelease, Qt::Key_F4);  // never pressed at all
    EXPECT_EQ(releasedHere.heard, Heard{});

    Send(&releasedHere, QEvent::KeyPress, Qt::Key_Space);
    Send(&releasedHere, QEvent::KeyRelease, Qt::Key_Space, true);  // held: auto-repeat
    Send(&releasedHere, QEvent::KeyPress, Qt::Key_Space, true);
    Send(&releasedHere, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(releasedHere.heard, (Heard{{QEvent::KeyPress, Qt::Key_Space},
                                         {QEvent::KeyRelease, Qt::Key_Space},
                                         {QEvent::KeyPress, Qt::Key_Space},
                                         {QEvent::KeyRelease, Qt::Key_Space}}));
    // A new press of the key elsewhere: the old place no longer hears its release.
    Send(&releasedHere, QEvent::KeyPress, Qt::Key_Return);
    Send(&pressedHere, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(pressedHere.heard, (Heard{{QEvent::KeyPress, Qt::Key_Return}}));
}

}  // namespace
