/*
 * Draws progress bars and runs the window that holds them. A caller reports a position to UPDATE
 * or a step to UPDATESUB; the window clamps it, turns it into a fraction with MYDIV and hands it
 * to a bar, which stores fraction and text and asks for a repaint. Pump then lets window messages
 * through, so the repaint can happen while the caller's work still holds the thread. Handlers of
 * other windows may therefore run inside an update, and callers must be ready for that.
 */
#include "frame/tools/progwin.h"

#include "gui/app.h"
#include "gui/controls.h"
#include "gui/registry.h"
#include "gui/resource.h"
#include "gui/syscolor.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tools {
namespace {

const gui::ClassRegistration<PROGWIN> registration("PROGWIN");

QColor QtColor(const gui::COLOR& c) { return c.ToQt(); }

}  // namespace

double MYDIV(double dividend, double divisor) { return divisor == 0 ? 0.0 : dividend / divisor; }

// For example 1 of 8 is 0.125, which gives 12.5 and is shown as "13 %".
std::string PercentText(double fraction) {
    // To the nearest whole per cent, a half upward.
    return std::to_string(std::lround(fraction * 100)) + " %";
}

// ---- XPROGBAR ----

XPROGBAR::XPROGBAR(gui::WINDOW* owner, const gui::TemplateItem& item)
    : CUSTOMCONTROL(owner, item),
      FILLTEXTCOLOR(gui::GetSysColor(gui::COLOR_HIGHLIGHTTEXT)),
      RESTTEXTCOLOR(gui::GetSysColor(gui::COLOR_ACTIVECAPTION)),
      FILLCOLOR(gui::GetSysColor(gui::COLOR_ACTIVECAPTION)),
      RESTCOLOR(gui::GetSysColor(gui::COLOR_3DLIGHT)) {
    // Gives the bar its "0 %" text, so that the first paint does not find an empty string.
    DRAWBAR(0);
}

void XPROGBAR::DRAWBAR(double fraction) {
    fraction_ = fraction;
    text_ = PercentText(fraction);
    Redraw();
}

// Only hides the bar; the object lives on, so whoever keeps a pointer to it must drop that
// pointer.
void XPROGBAR::DESTROY() { Hide(); }

void XPROGBAR::Paint(QPainter& p) {
    const gui::DIMENSION size = ClientSize();
    const int r = size.width, b = size.height;
    const QString text = QString::fromStdString(text_);
    const QFontMetrics metrics(p.font());
    const int tw = metrics.horizontalAdvance(text), th = metrics.height();
    const int x = r / 2 - tw / 2, y = b / 2 - th / 2;
    // Cut down to a whole pixel: a width of 211 at 0.5 gives 105, so the fill takes pixels 0 to
    // 104 and the rest begins at 105 with 106 pixels.
    const int right = static_cast<int>(r * fraction_);
    // The filled part, and the characters over it in the fill's text colour;
    // then the rest, from the fill's edge on, in the other pair.
    const QRect filled(0, 0, right, b), rest(right, 0, r - right, b);
    const QRect textBox(x, y, tw, th);
    // The whole text is drawn twice at the same place, each time clipped to one part, so a
    // character that lies across the edge shows both colours.
    for (const auto& [box, back, fore] : {std::tuple{filled, FILLCOLOR, FILLTEXTCOLOR},
                                          std::tuple{rest, RESTCOLOR, RESTTEXTCOLOR}}) {
        // At fraction 0 the filled part is empty, at 1 the rest is.
        if (box.isEmpty()) continue;
        p.save();
        p.setClipRect(box);
        p.fillRect(box, QtColor(back));
        p.setPen(QtColor(fore));
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, text);
        p.restore();
    }
}

// ---- PROGWIN ----

PROGWIN::PROGWIN(QObject* owner, bool subBar) : DIALOGWINDOW(owner, false) {
    SetName("PROGWIN");
    PREINIT();
    Create("ProgWin");
    Caption("Progress Indicator...");
    HyperLabel(gui::HYPERLABEL("PROGWIN", "Progress Indicator..."));
    RegisterMethod("ABORTBUTTON", [this] { ABORTBUTTON(); });
    // Comes after Create because it looks up controls by name and may take the sub bar away.
    POSTINIT(subBar);
}

// Custom items become bars: the one named "PROGBAR" is the main bar, a custom item of another name
// is taken as the sub bar.
gui::CONTROL* PROGWIN::CreateControl(const gui::TemplateItem& item) {
    if (item.kind != gui::ControlKind::Custom) return DIALOGWINDOW::CreateControl(item);
    auto* bar = new XPROGBAR(this, item);
    (item.name == "PROGBAR" ? bar_ : subBar_) = bar;
    return bar;
}

void PROGWIN::POSTINIT(bool subBar) {
    DIALOGWINDOW::POSTINIT();
    BARPOSN = 0;
    BARTOTAL = 1;
    Control("MESSAGE")->Caption("");
    if (subBar) {
        BARSUBPOSN = 0;
        BARSUBTOTAL = 1;
    } else if (subBar_) {
        subBar_->DESTROY();
        // The null pointer is what makes UPDATESUB do nothing from here on.
        subBar_ = nullptr;
    }
    Control("ABORTBUTTON")->Hide();
    OK = true;
}

bool PROGWIN::UPDATE(int64_t position, int64_t total) {
    BARTOTAL = static_cast<uint32_t>(total);
    BARPOSN = static_cast<uint32_t>(position);
    // A position past the total counts as the total: 12 of 10 is drawn as 10 of 10, "100 %".
    BARPOSN = std::min(BARTOTAL, BARPOSN);
    if (bar_) bar_->DRAWBAR(MYDIV(BARPOSN, BARTOTAL));
    Pump();
    return true;
}

bool PROGWIN::UPDATESUB(int64_t step) {
    if (!subBar_) return true;  // built without the sub bar
    // Adds a step, where UPDATE takes an absolute position. With BARSUBTOTAL set to 4, four steps
    // of 1 show 25, 50, 75 and 100 per cent; with the 1 that POSTINIT sets, the first step fills
    // the bar.
    BARSUBPOSN += static_cast<uint32_t>(step);
    BARSUBPOSN = std::min(BARSUBTOTAL, BARSUBPOSN);
    subBar_->DRAWBAR(MYDIV(BARSUBPOSN, BARSUBTOTAL));
    Pump();
    return true;
}

void PROGWIN::SUBTITLE(const std::string& text) { Control("MESSAGE")->Caption(text); }

// An abort shows only in OK; UPDATE and UPDATESUB return true either way.
void PROGWIN::ABORTBUTTON() {
    EndDialog(0);
    OK = false;
}

void PROGWIN::Pump() {
    const auto now = std::chrono::steady_clock::now();
    // 1000 / 30 is 33 in whole numbers, so calls less than 33 ms after the last pump return at
    // once; the bar has its new value already and is painted at a later pump.
    if (now - lastPump_ < std::chrono::milliseconds(1000 / kPumpsPerSecond)) return;
    lastPump_ = now;
    if (gui::APP* app = gui::APP::Current()) app->Exec(1);
    else QCoreApplication::processEvents();  // no application object (tools, tests)
}

}  // namespace tools
