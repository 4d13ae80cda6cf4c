/*
 * Decodes message-box styles and keeps one replaceable handler each for message boxes, file
 * dialogs, pauses, timers and beeps. Sleep, Beep and TimerInterval fall back to normal behaviour
 * while their handler is empty; the message-box and file-dialog handlers are only handed out, so a
 * caller must test them before calling. Setting an empty function restores the default.
 */
#include "gui/seams.h"

#include <QApplication>

#include <chrono>
#include <thread>

namespace gui {

MessageBoxRequest DecodeMessageBox(WINDOW* owner, std::string caption, std::string text,
                                   unsigned style) {
    MessageBoxRequest r;
    r.owner = owner;
    r.caption = std::move(caption);
    r.text = std::move(text);
    r.style = style;
    // The style packs three fields: buttons in the low four bits, icon in the next four, default
    // button in the four above. 0x124 decodes to Yes and No, a question icon and index 1, so No is
    // the default.
    switch (style & 0x0F) {
    case MB_OKCANCEL: r.buttons = {IDOK, IDCANCEL}; break;
    case MB_YESNOCANCEL: r.buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: r.buttons = {IDYES, IDNO}; break;
    default: r.buttons = {IDOK}; break;
    }
    switch (style & 0xF0) {
    case MB_ICONHAND: r.icon = BoxIcon::Stop; break;
    case MB_ICONQUESTION: r.icon = BoxIcon::Question; break;
    case MB_ICONEXCLAMATION: r.icon = BoxIcon::Exclamation; break;
    case MB_ICONINFORMATION: r.icon = BoxIcon::Information; break;
    default: r.icon = BoxIcon::None; break;
    }
    size_t def = (style & 0xF00) / 0x100;  // 0 = first, 1 = second, 2 = third
    // An index past the last button falls back to the first: MB_OK with MB_DEFBUTTON2 gives IDOK.
    r.defaultButton = r.buttons[def < r.buttons.size() ? def : 0];
    return r;
}

namespace seams {
namespace {
// A function-local static is built on first use, so a handler can be set even during another
// file's static initialisation.
std::function<int(const MessageBoxRequest&)>& BoxHandler() {
    static std::function<int(const MessageBoxRequest&)> h;
    return h;
}
std::function<std::string(const FileDialogRequest&)>& FileHandler() {
    static std::function<std::string(const FileDialogRequest&)> h;
    return h;
}
std::function<void(int)>& SleepFn() {
    static std::function<void(int)> h;
    return h;
}
std::function<int(int)>& TimerFn() {
    static std::function<int(int)> h;
    return h;
}
std::function<void()>& BeepFn() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void SetMessageBoxHandler(std::function<int(const MessageBoxRequest&)> h) { BoxHandler() = std::move(h); }
const std::function<int(const MessageBoxRequest&)>& MessageBoxHandler() { return BoxHandler(); }
void SetFileDialogHandler(std::function<std::string(const FileDialogRequest&)> h) { FileHandler() = std::move(h); }
const std::function<std::string(const FileDialogRequest&)>& FileDialogHandler() { return FileHandler(); }
void SetSleepHandler(std::function<void(int)> h) { SleepFn() = std::move(h); }
void SetTimerHandler(std::function<int(int)> h) { TimerFn() = std::move(h); }
int TimerInterval(int ms) { return TimerFn() ? TimerFn()(ms) : ms; }
void SetBeepHandler(std::function<void()> h) { BeepFn() = std::move(h); }

}  // namespace seams

void Sleep(int ms) {
    if (seams::SleepFn()) {
        seams::SleepFn()(ms);
        return;
    }
    // Blocks the calling thread, so it handles no events meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Beep() {
    if (seams::BeepFn()) seams::BeepFn()();
    else QApplication::beep();
}

}  // namespace gui
