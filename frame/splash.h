#pragma once
// The start-up picture: a borderless window centred on the screen that
// stays on top and destroys itself 5 seconds after it was shown.
#include "gui/dialogwindow.h"

namespace frame {

class SPLASHSCREEN : public gui::DIALOGWINDOW {
public:
    explicit SPLASHSCREEN(QObject* owner);
    // Shows it on top, starts its timer, lets the waiting events be handled,
    // then pauses the process for a second.
    void Show(int state = gui::SHOWNORMAL) override;
    void TIMER() override;
};

}  // namespace frame
