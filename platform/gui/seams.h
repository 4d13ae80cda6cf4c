#pragma once
// Test seams of the window library. Each is empty by default, and the
// library then does the real thing: a real message box, a real file dialog,
// a real pause, timers of the asked length. Tests install handlers here (see
// testing.h); program code never touches them.
#include <functional>
#include <string>
#include <vector>

namespace gui {

class WINDOW;

// Button codes of a message box, as the platform reports them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message-box style bits (the platform's values).
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;

enum class BoxIcon { None, Stop, Question, Exclamation, Information };

// What a message box shows, decoded from its style.
struct MessageBoxRequest {
    WINDOW* owner = nullptr;
    std::string caption;      // Windows-1252
    std::string text;         // Windows-1252
    unsigned style = 0;
    BoxIcon icon = BoxIcon::None;
    std::vector<int> buttons;  // button codes in their order on the box
    int defaultButton = IDOK;
};
MessageBoxRequest DecodeMessageBox(WINDOW* owner, std::string caption, std::string text,
                                   unsigned style);

struct FileDialogRequest {
    WINDOW* owner = nullptr;
    std::string caption;
    std::vector<std::string> filters;  // "*.csv" ...
    bool readOnlyBox = false;          // the dialog offers an "Open as read-only" box
    bool* readOnly = nullptr;          // where an answer ticks that box
    std::string filterDescription;     // "All Files"; "" when none was given
    std::string initialFile;           // the name the dialog starts with
    std::string initialDirectory;      // the folder it starts in
    bool folder = false;               // a folder is chosen, not a file
};

namespace seams {

// Answers a message box instead of showing it; returns the button code.
void SetMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler);
const std::function<int(const MessageBoxRequest&)>& MessageBoxHandler();

// Answers an open-file or folder dialog: the chosen file or folder, or ""
// for Cancel.
void SetFileDialogHandler(std::function<std::string(const FileDialogRequest&)> handler);
const std::function<std::string(const FileDialogRequest&)>& FileDialogHandler();

// Replaces the process pause of the given milliseconds.
void SetSleepHandler(std::function<void(int ms)> handler);

// Maps the length a window timer asks for (ms) to the length it gets.
void SetTimerHandler(std::function<int(int ms)> handler);
int TimerInterval(int ms);

// Hears the beeps of refused keys and entries instead of sounding them.
void SetBeepHandler(std::function<void()> handler);

}  // namespace seams

// Sounds the beep of a refused key or entry (through the beep seam).
void Beep();

// Pauses the process (through the sleep seam).
void Sleep(int ms);

}  // namespace gui
