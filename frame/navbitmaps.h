#pragma once
// The pictures of the etch edit window's record-navigation buttons.
#include "gui/graphics.h"

namespace frame {

class GOTOTOP : public gui::BITMAP {
public:
    GOTOTOP() : BITMAP("GOTOTOP") {}
};

class GOTOPREVIOUS : public gui::BITMAP {
public:
    GOTOPREVIOUS() : BITMAP("GOTOPREVIOUS") {}
};

class GOTONEXT : public gui::BITMAP {
public:
    GOTONEXT() : BITMAP("GOTONEXT") {}
};

class GOTOEND : public gui::BITMAP {
public:
    GOTOEND() : BITMAP("GOTOEND") {}
};

}  // namespace frame
