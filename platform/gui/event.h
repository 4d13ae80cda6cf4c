#pragma once
// The messages that the library hands to DISPATCH methods, in the
// platform's numbering, so that windows test them as the program expects.
#include <cstdint>

namespace gui {

class CONTROL;

constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_COMMAND = 0x0111;       // 273
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;

struct Event {
    unsigned message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    CONTROL* control = nullptr;  // the control the event concerns, if any

    unsigned LoWord() const { return static_cast<unsigned>(wParam & 0xFFFF); }
    unsigned HiWord() const { return static_cast<unsigned>((wParam >> 16) & 0xFFFF); }

    // A command: from a menu (source 0) or an accelerator (source 1).
    static Event Command(int id, unsigned source) {
        return Event{WM_COMMAND, (uint64_t(source) << 16) | uint64_t(id & 0xFFFF), 0, nullptr};
    }
    static Event Key(unsigned message, int virtualKey, CONTROL* c = nullptr) {
        return Event{message, uint64_t(virtualKey), 0, c};
    }
};

// Show states.
constexpr int SHOWNORMAL = 1;
constexpr int SHOWZOOMED = 3;  // maximised

// Thrown by program code to abandon the operation it runs in (the library
// stops the menu command, button or timer that started it, nothing else).
struct OperationAbandoned {};

}  // namespace gui
