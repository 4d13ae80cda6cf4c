// A data window shows what is saved when the clerk comes back to it: when
// it becomes the active window its grid reads its rows again and its form
// its row. Saves made in the program are learnt of through the table
// server's commit watcher, which names the table object that wrote: the
// window whose table object it is made the save and holds what it wrote;
// every other window over the same file is told of it, whichever window is
// active when the write lands. It takes the save as it is told, before
// the program runs anything else (only the repaint waits): keys typed at
// once into it find the row as saved. A window the clerk is not editing in
// reads its rows again; one in the middle of an edit takes the row as saved
// and keeps what the clerk typed (TakeSavedRow). A save by another process
// is never reported here: the row check refuses a write over it. These
// re-reads are the window's own: the table's status, which tells why the
// clerk's last write was refused, stays as it was until the clerk's next
// operation.
#include "gui/datawindow.h"

#include "gui/control.h"
#include "gui/databrowser.h"

#include "rdd/dbserver.h"
#include "rdd/same_file.h"
#include "runtime/settings.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gui {

namespace {

// Every data window alive, in the order they were made.
std::vector<DATAWINDOW*>& Live() {
    static std::vector<DATAWINDOW*> windows;
    return windows;
}

void CommitSeen(const rdd::DBSERVER& committed) {
    if (!committed.Used()) return;
    const std::string file = committed.FileSpec().FullPath();
    // A window told may open or close others (a box, a lookup).
    const std::vector<DATAWINDOW*> windows = Live();
    for (DATAWINDOW* w : windows) {
        if (std::ranges::find(Live(), w) == Live().end()) continue;
        const rdd::DBSERVER* s = w->Server();
        // The writer: a window writes through its own table object.
        if (!s || s == &committed || !s->Used()) continue;
        if (rdd::SameFile(s->FileSpec().FullPath(), file)) w->SavedElsewhere(committed);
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

void DATAWINDOW::SavedElsewhere(const rdd::DBSERVER& committed) {
    if (InEdit()) TakeSavedRow(committed);
    else ShowSaved();
}

void DATAWINDOW::TakeSavedRow(const rdd::DBSERVER& committed) {
    // A row deleted is not taken: what the clerk typed is not written into
    // it, and the write says the row is gone.
    if (committed.Eof() || committed.Deleted()) return;
    if (formRow_ && formRow_->recno == committed.RecNo()) {
        formRow_ = std::make_unique<rdd::RowImage>(committed.Image());
        for (const auto& c : Controls())
            if (c->Bound() && !c->Unwritten()) c->Value(committed.FieldGet(c->Name()));
    }
    if (browser_) browser_->TakeSavedRow(committed);
}

void DATAWINDOW::ShowSaved() {
    if (!server_ || !server_->Used() || InEdit() || InMethod()) return;
    server_->KeepingStatus([this] {
        if (browser_) browser_->ShowSaved();
        else server_->Skip(0);  // the current row read again
        ShowSavedRow();
    });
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

}  // namespace gui
