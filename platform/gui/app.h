#pragma once
// APP: the application object. The program's start routine creates one and
// calls Run(), which runs START(); when START returns, the program ends.
// Exec() handles events until Quit() (the shell window owned by the
// application quits it when it closes); Exec(1) handles the waiting events
// and returns.
#include <QObject>

class QEventLoop;

namespace gui {

class APP : public QObject {
public:
    APP();
    ~APP() override;
    static APP* Current();

    virtual void START() {}
    int Run();

    void Exec(int mode = 0);
    void Quit();
    bool QuitRequested() const { return quit_; }
    bool Looping() const { return loop_ != nullptr; }  // inside Exec()

private:
    QEventLoop* loop_ = nullptr;
    bool quit_ = false;
};

// Sets up a QApplication the way the library draws: Fusion style, the
// platform's dialog font faces mapped to Liberation Sans, the dialog font as
// the default, the accelerator key filter.
void InitApplication();

}  // namespace gui
