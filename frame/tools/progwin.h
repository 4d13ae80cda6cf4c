#pragma once
// PROGWIN: a modeless progress window with a message line, a main bar, an
// optional sub bar and an Abort button (hidden). Its bars are XPROGBARs:
// bars that fill from the left and show the percentage, centred, in colours
// that swap where the filled part ends.
//
// The work it shows runs on the program's one thread and calls UPDATE; an
// update lets waiting window messages through so that the windows stay
// painted, but at most kPumpsPerSecond times a second, so that an update
// for every row costs the work next to nothing.
#include "gui/customcontrol.h"
#include "gui/dialogwindow.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace tools {

// Position / total as a fraction; 0 when the total is 0.
double MYDIV(double dividend, double divisor);

class XPROGBAR : public gui::CUSTOMCONTROL {
public:
    XPROGBAR(gui::WINDOW* owner, const gui::TemplateItem& item);

    // Sets the fraction (0 to 1) shown; the bar is painted again as soon as
    // the library handles events.
    void DRAWBAR(double fraction);
    void DESTROY();

    double Fraction() const { return fraction_; }
    // The text shown: "0 %", "37 %", "100 %".
    const std::string& Text() const { return text_; }

    const gui::COLOR FILLTEXTCOLOR, RESTTEXTCOLOR, FILLCOLOR, RESTCOLOR;

protected:
    void Paint(QPainter& painter) override;

private:
    double fraction_ = 0;
    std::string text_;
};

// The text a bar shows for a fraction.
std::string PercentText(double fraction);

class PROGWIN : public gui::DIALOGWINDOW {
public:
    explicit PROGWIN(QObject* owner, bool subBar = false);

    using DIALOGWINDOW::POSTINIT;
    void POSTINIT(bool subBar);
    bool UPDATE(int64_t position, int64_t total);
    bool UPDATESUB(int64_t step);
    void SUBTITLE(const std::string& text);
    void ABORTBUTTON();
    // Closed by its user (EndDialog, Destroy) only, not by Esc.
    bool QUERYCLOSE() override { return false; }

    XPROGBAR* Bar() const { return bar_; }
    XPROGBAR* SubBar() const { return subBar_; }  // null without a sub bar

    uint32_t BARTOTAL = 1;
    uint32_t BARPOSN = 0;
    uint32_t BARSUBTOTAL = 0;
    uint32_t BARSUBPOSN = 0;
    bool OK = true;

    static constexpr int kPumpsPerSecond = 30;

    gui::CONTROL* CreateControl(const gui::TemplateItem& item) override;

private:
    // Handles waiting window messages unless that was done a moment ago.
    void Pump();
    XPROGBAR* bar_ = nullptr;
    XPROGBAR* subBar_ = nullptr;
    std::chrono::steady_clock::time_point lastPump_{};
};

}  // namespace tools
