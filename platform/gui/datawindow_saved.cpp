// A data window shows what is saved when the clerk comes back to it: when
// it becomes the active window its grid reads its rows again and its form
// its row, and a window the clerk is not working in reads them again after
// a save made in another window of the program, so that an edit made there
// next finds the rows as the window shows them. Saves are learnt of
// through the table server's commit watcher: a commit made while some
// window of the program is active is that window's save.
#include "gui/datawindow.h"

#include "gui/control.h"
#include "gui/databrowser.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace gui {

namespace {

// Every data window alive, in the order they were made.
std::vector<DATAWINDOW*>& Live() {
    static std::vector<DATAWINDOW*> windows;
    return windows;
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

void CommitSeen(const rdd::DBSERVER& committed) {
    // A commit made while no window of the program is active is no
    // window's save (another process's clerk cannot be told apart either).
    if (!QApplication::activeWindow() || !committed.Used()) return;
    const std::string file = committed.FileSpec().FullPath();
    for (DATAWINDOW* w : Live()) {
        const rdd::DBSERVER* s = w->Server();
        if (!s || !s->Used() || w->IsActive()) continue;
        if (SameFile(s->FileSpec().FullPath(), file)) w->ShowSavedSoon();
    }
}

// Tells of a top-level frame becoming the active window. It belongs to the
// window, not to the frame, which may outlive it.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QObject* owner, QWidget* frame, std::function<void()> activated)
        : QObject(owner), activated_(std::move(activated)) {
        frame->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) activated_();
        return false;
    }

private:
    std::function<void()> activated_;
};

}  // namespace

void DATAWINDOW::Enlist() {
    static const bool watching = (rdd::DBSERVER::WatchCommits(&CommitSeen), true);
    (void)watching;
    Live().push_back(this);
}

void DATAWINDOW::Delist() { std::erase(Live(), this); }

void DATAWINDOW::WatchActivation(QWidget* frame) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // A child window of the shell is the active one when the shell's
        // area makes it so, also when the shell itself becomes active again.
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, this,
                         [this](Qt::WindowStates was, Qt::WindowStates now) {
                             if (!(was & Qt::WindowActive) && (now & Qt::WindowActive)) ShowSaved();
                         });
        return;
    }
    new ActivationWatch(this, frame, [this] { ShowSaved(); });
}

bool DATAWINDOW::IsActive() const {
    QWidget* frame = Handle();
    if (!frame) return false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return frame->isActiveWindow();
}

bool DATAWINDOW::InEdit() const {
    if (browser_ && browser_->Editing()) return true;
    return std::ranges::any_of(Controls(), [](const auto& c) { return c->Bound() && c->Unwritten(); });
}

void DATAWINDOW::ShowSaved() {
    if (!server_ || !server_->Used() || InEdit() || InMethod()) return;
    if (browser_) browser_->ShowSaved();
    else server_->Skip(0);  // the current row read again
    ShowSavedRow();
}

void DATAWINDOW::ShowSavedRow() {
    if (!browser_ && RowHidden()) {
        server_->SkipNext();
        if (server_->Eof()) server_->GoBottom();
    }
    RefreshControls();
}

bool DATAWINDOW::RowHidden() const {
    return server_ && !server_->Eof() && server_->Deleted() && rt::settings().deleted;
}

void DATAWINDOW::ShowSavedSoon() {
    if (savedSoon_) return;
    savedSoon_ = true;
    QTimer::singleShot(0, this, [this] {
        savedSoon_ = false;
        ShowSaved();
    });
}

}  // namespace gui
