#pragma once
// TOOLBAR: a row of buttons with the library's stock images. Each button
// sends its command to the window whose menu carries the tool bar, as a
// menu item does; a button can be shown pressed or released. Image number
// 0 with no command is a separator.
#include <QPointer>

#include <string>
#include <vector>

class QAction;
class QIcon;
class QToolBar;

namespace gui {

class WINDOW;

// Stock image numbers of the library.
namespace ToolImage {
constexpr int Separator = 0;
constexpr int Open = 2;
constexpr int Close = 3;
constexpr int Copy = 31;
constexpr int Cut = 101;
constexpr int Paste = 102;
constexpr int Help = 120;
constexpr int Previous = 127;
constexpr int Next = 128;
constexpr int Top = 129;
constexpr int Bottom = 130;
constexpr int BrowseView = 131;
constexpr int FormView = 132;
}  // namespace ToolImage

// The picture of a stock image: the toolkit's standard icon for it
// (a null icon for an unknown number).
QIcon StockImage(int image);

class TOOLBAR {
public:
    TOOLBAR();
    ~TOOLBAR();
    TOOLBAR(const TOOLBAR&) = delete;
    TOOLBAR& operator=(const TOOLBAR&) = delete;

    struct Button {
        int image = 0;
        int command = 0;
        std::string tip;
    };

    // 1: pictures only.
    void ButtonStyle(int style);
    void AppendItem(int image, int command = 0, std::string tip = {});
    void Flat(bool on);
    bool Flat() const { return flat_; }

    void PressItem(int command);
    void UnPressItem(int command);
    bool IsPressed(int command) const;

    const std::vector<Button>& Buttons() const { return buttons_; }
    QAction* Action(int command) const;  // nullptr for a separator or an unknown command
    QToolBar* Handle() const;

    // The window its buttons send their commands to.
    void Owner(WINDOW* window) { owner_ = window; }

private:
    QPointer<QToolBar> bar_;
    std::vector<Button> buttons_;
    WINDOW* owner_ = nullptr;
    bool flat_ = false;
};

}  // namespace gui
