#include "gui/beep.h"

#include <QApplication>

namespace gui {
namespace {
std::function<void()>& Handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void MessageBeep() {
    if (Handler()) {
        Handler()();
        return;
    }
    QApplication::beep();
}

void seams::SetBeepHandler(std::function<void()> handler) { Handler() = std::move(handler); }

}  // namespace gui
