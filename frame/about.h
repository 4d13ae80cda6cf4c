#pragma once
// The About box, a modal dialog over the shell.
#include "gui/dialogwindow.h"

#include <string>

namespace frame {

class HELPABOUT : public gui::DIALOGWINDOW {
public:
    explicit HELPABOUT(QObject* owner);
    void POSTINIT() override;
    void PUSHBUTTON1();
};

// The About text: lines separated by carriage returns.
std::string AboutText();

}  // namespace frame
