#pragma once
// The platform's messages for a widget: Qt's input events of one widget are
// turned into the messages that a control's DISPATCH expects, in the
// platform's order, so that every control that takes its own messages sees
// the same events:
//   - a key press: first, for Enter, the dialog-code question
//     (WM_GETDLGCODE with 13); then WM_KEYDOWN with the virtual-key code,
//     then WM_CHAR with the character code when the key gives a character;
//   - a key release: WM_KEYUP;
//   - mouse: WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
//     and WM_CONTEXTMENU for the context-menu request.
// The handler answers each message; the widget's own (Qt's) processing of
// the event runs only when the handler asked for it with Default() for
// every message the event gave. Messages posted with PostMessage reach the
// handler later, in order, through the event queue; their default
// processing runs at once when asked for (typed keys, EM_SETSEL).
// GetKeyState answers for Shift, Ctrl and Alt as they were with the key
// being handled, and for the Insert key's toggle.
#include "gui/event.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace gui {

constexpr unsigned WM_SETFOCUS = 0x0007;
constexpr unsigned WM_KILLFOCUS = 0x0008;
constexpr unsigned WM_CONTEXTMENU = 0x007B;
constexpr unsigned WM_GETDLGCODE = 0x0087;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned EM_GETSEL = 0x00B0;
constexpr unsigned EM_SETSEL = 0x00B1;
constexpr unsigned BM_SETSTATE = 0x00F3;

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_ADD = 0x6B;       // numeric keypad "+"
constexpr int VK_SUBTRACT = 0x6D;  // numeric keypad "-"

class MessageTranslator : public QObject {
public:
    using Handler = std::function<long(const Event&)>;
    // Installs itself on the widget; `focus` hears focus gained (true) and
    // lost (false) after the widget's own focus processing.
    MessageTranslator(QWidget* widget, Handler handler, std::function<void(bool)> focus = {});

    // The widget's own processing of the message being handled.
    long Default(const Event& e);
    // Sends a message to the handler now (as SendMessage does).
    long Send(const Event& e);

    QWidget* Widget() const { return widget_; }
    // The translator installed on a widget, or nullptr.
    static MessageTranslator* Of(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Frame {
        bool live = false;           // a Qt event of the widget is being handled
        bool defaultWanted = false;  // the handler asked for the widget's processing
    };
    bool Translate(QEvent* e);
    bool Key(QEvent* e);
    bool Mouse(QEvent* e);
    long Run(const Event& e, bool live, bool* defaultWanted);
    void DoDefault(const Event& e);

    QPointer<QWidget> widget_;
    Handler handler_;
    std::function<void(bool)> focus_;
    std::vector<Frame> frames_;
    bool bypass_ = false;  // a key made for a posted message goes to the widget unseen
};

// Posts a message to the widget's translator (dropped when it has none or
// the widget is gone before it arrives).
void PostMessage(QWidget* widget, unsigned message, uint64_t wParam = 0, int64_t lParam = 0);

// High bit (0x8000) while the key is held, low bit (1) while it is toggled;
// Shift, Ctrl and Alt as they were with the key message being handled, the
// Insert key's toggle switched by each press of Insert.
int16_t GetKeyState(int virtualKey);

}  // namespace gui
