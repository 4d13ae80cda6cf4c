#pragma once
// SHELLWINDOW: the program's frame, a main window whose child windows
// (data windows owned by it) open in its MDI area; menu bar, status bar
// with a clock, cascade and tile. When the application object owns it,
// closing it ends the application's main loop.
#include "gui/window.h"

class QLabel;
class QMainWindow;
class QMdiArea;
class QStatusBar;

namespace gui {

class SHELLWINDOW : public WINDOW {
public:
    explicit SHELLWINDOW(QObject* owner);

    QMainWindow* MainWindow() const;
    QMdiArea* MdiArea() const;

    void Menu(std::unique_ptr<MENU> menu) override;
    using WINDOW::Menu;

    void EnableStatusBar(bool on = true);
    QStatusBar* StatusBar() const;
    void DisplayTime();  // a clock in the status bar, updated every second
    void Arrange(int how);  // 0 the minimised windows' icons, 1 cascade, 2 tile

    // The windows it owns that are open: child windows and dialogs.
    std::vector<WINDOW*> ChildWindows() const;
    // Closes and frees them now, without asking them.
    void DestroyChildWindows();

protected:
    void Closed() override;

private:
    void ArrangeIcons();
    QMdiArea* mdi_;
    QLabel* clock_ = nullptr;
};

}  // namespace gui
