#pragma once
// SHELLWINDOW: the program's frame, a main window whose child windows
// (data windows owned by it) open in its MDI area; menu bar, status bar
// with a clock, cascade and tile. When the application object owns it,
// closing it ends the application's main loop.
#include "gui/window.h"

class QLabel;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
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

    // Takes a child window's frame into the work area, `contents` in it
    // inside a scroll area (gui/childscroll.h). When it is first shown it
    // opens at most as large as the work area, one step below and right of
    // the child opened before it (a title bar's height), the cascade
    // starting again at the top left of the work area once the next place
    // would not hold it whole, or once no other child window is open.
    void AddChild(QMdiSubWindow* child, QWidget* contents);

    // The child windows shown, in the order of the window list: the order
    // they were opened in, whichever was active last.
    QList<QMdiSubWindow*> ChildList() const;
    // Brings the child window `step` places on in the window list to the
    // front, round from the last to the first (-1: back); the keys Ctrl+F6
    // and Ctrl+Tab, with Shift back.
    void NextChild(int step);

    // The windows it owns that are open: child windows and dialogs.
    std::vector<WINDOW*> ChildWindows() const;
    // Closes and frees them now, without asking them.
    void DestroyChildWindows();

protected:
    void Closed() override;

private:
    void ArrangeIcons();
    void TakeNextWindowKeys();
    void Place(QMdiSubWindow* child);
    QMdiArea* mdi_;
    int cascade_ = 0;  // the step of the cascade the next child window opens at
    QLabel* clock_ = nullptr;
};

}  // namespace gui
