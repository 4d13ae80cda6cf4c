#include "gui/datawindow.h"

#include "gui/control.h"
#include "gui/databrowser.h"
#include "gui/fieldwrite.h"
#include "gui/frames.h"
#include "gui/resource.h"
#include "gui/shellwindow.h"

#include "rdd/dbserver.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace gui {

DATAWINDOW::DATAWINDOW(QObject* owner) : WINDOW(owner) { Enlist(); }

DATAWINDOW::~DATAWINDOW() { Delist(); }

QWidget* DATAWINDOW::MakeFrame(QWidget* client, const DialogTemplate&) {
    if (auto* shell = dynamic_cast<SHELLWINDOW*>(OwnerWindow())) {
        auto* sub = new ChildFrame(this);
        // Tab walks the window's controls only. A child frame that takes the
        // focus from Tab is a stop of its own where the chain wraps round
        // (it passes the focus on to a control, but has had it meanwhile);
        // a click on the frame still gives it the focus and so activates it.
        sub->setFocusPolicy(Qt::ClickFocus);
        // The keys of a child's system menu (Ctrl+F4 closes it) belong to
        // the child that has the focus; each child's own would make them
        // ambiguous, and dead, once two children are open.
        if (sub->systemMenu())
            for (QAction* a : sub->systemMenu()->actions()) {
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                // Ctrl+F4 closes a child window on every desktop: the
                // platform's own close keys are Ctrl+W alone on some.
                const QList<QKeySequence> keys = a->shortcuts();
                if (!keys.isEmpty() && keys == QKeySequence::keyBindings(QKeySequence::Close) &&
                    !keys.contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                    a->setShortcuts(QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F4)} + keys);
            }
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A child window without an icon of its own shows the shell's.
        if (shell->Handle()) sub->setWindowIcon(shell->Handle()->windowIcon());
        shell->AddChild(sub, client);
        return sub;
    }
    auto* top = new TopFrame(this);
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    return top;
}

void DATAWINDOW::Create(std::string_view templateName) { Build(FindTemplate(templateName)); }

void DATAWINDOW::Create(std::shared_ptr<const DialogTemplate> t) {
    ownTemplate_ = std::move(t);
    Build(*ownTemplate_);
}

void DATAWINDOW::Build(const DialogTemplate& t) {
    stack_ = new QStackedWidget;
    auto* form = new QWidget;
    browsePage_ = new QWidget;
    auto* browseLayout = new QVBoxLayout(browsePage_);
    browseLayout->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(form);
    stack_->addWidget(browsePage_);
    client_ = new QWidget;
    auto* clientLayout = new QVBoxLayout(client_);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(stack_);
    QWidget* frame = MakeFrame(client_, t);
    SetFrame(frame, form);
    WatchActivation(frame);
    CreateControls(t);
    // The frame's layout still holds the size of the empty stack: have it
    // measure the form again, so that the window opens as large as its form.
    stack_->updateGeometry();
    frame->adjustSize();
}

void DATAWINDOW::Use(std::shared_ptr<rdd::DBSERVER> server) {
    server_ = std::move(server);
    formRow_.reset();
    for (const auto& c : Controls()) {
        c->SetBound(false);
        if (!server_ || c->Name().empty() || dynamic_cast<DATABROWSER*>(c.get())) continue;
        int pos = server_->FieldPos(c->Name());
        if (pos <= 0) continue;
        if (!c->Handle() || c->Handle()->inherits("QPushButton") || c->Handle()->inherits("QGroupBox")) continue;
        c->SetBound(true);
        if (!c->FieldSpec()) {
            if (const rdd::DATAFIELD* df = server_->DataField(pos); df && df->FieldSpec()) {
                c->FieldSpec(df->FieldSpec());
            } else if (pos <= static_cast<int>(server_->Fields().size())) {
                const rdd::DbField& f = server_->Fields()[static_cast<size_t>(pos - 1)];
                c->FieldSpec(std::make_shared<rdd::FIELDSPEC>(HYPERLABEL(f.name), f.type, f.length, f.decimals));
            }
        }
    }
    Refresh();
}

void DATAWINDOW::Closed() {
    if (browser_) browser_->CommitEdit();
    Use(nullptr);
}

rt::Value DATAWINDOW::FieldGet(std::string_view name) const {
    CONTROL* c = Control(name);
    if (c && !c->Bound()) return c->Value();
    if (server_ && server_->FieldPos(name) > 0) return server_->FieldGet(name);
    return c ? c->Value() : rt::Value();
}

bool DATAWINDOW::FieldPut(std::string_view name, const rt::Value& value) {
    CONTROL* c = Control(name);
    if (c && !c->Bound()) {
        c->Value(value);
        return true;
    }
    if (!server_ || server_->FieldPos(name) <= 0) return false;
    bool ok = WriteField(*server_, name, value);
    if (c) c->Value(server_->FieldGet(name));
    // The row the form shows now holds what was written.
    if (ok && formRow_ && formRow_->recno == server_->RecNo()) TakeFormImage();
    if (ok && browser_) browser_->Refresh();
    return ok;
}

void DATAWINDOW::ControlEdited(CONTROL& control) {
    if (!control.Bound() || !server_) return;
    const std::string name = control.Name();
    // Written only into the row the form shows, while it still holds all
    // that was read of it.
    RowWrite written = RowWrite::Refused;
    if (formRow_ && formRow_->recno > 0) written = WriteShownField(*server_, *formRow_, name, control.Value());
    else if (WriteField(*server_, name, control.Value())) written = RowWrite::Written;
    if (written == RowWrite::RowChanged) {
        // The form shows the row as it is saved now, and the grid once
        // this event is done; the table's status says why nothing was
        // written until the clerk's next operation.
        RefreshControls();
        if (browser_)
            QTimer::singleShot(0, this, [this] {
                if (browser_ && server_) server_->KeepingStatus([this] { browser_->Refresh(); });
            });
        return;
    }
    control.Value(server_->FieldGet(name));  // what the table holds now
    if (written != RowWrite::Written) return;
    TakeFormImage();
    if (browser_) browser_->Refresh();
}

void DATAWINDOW::TakeFormImage() {
    const auto& controls = Controls();
    const bool showsRow = std::any_of(controls.begin(), controls.end(), [](const auto& c) { return c->Bound(); });
    if (!showsRow || !server_) formRow_.reset();
    else formRow_ = std::make_unique<rdd::RowImage>(server_->Image());
}

void DATAWINDOW::RefreshControls() {
    if (!server_) return;
    for (const auto& c : Controls())
        if (c->Bound()) c->Value(server_->FieldGet(c->Name()));
    TakeFormImage();
}

void DATAWINDOW::Refresh() {
    RefreshControls();
    if (browser_) browser_->Refresh();
}

namespace {
template <class Move>
bool MoveAndRefresh(DATAWINDOW& w, Move move) {
    if (!w.Server()) return false;
    bool ok = move(*w.Server());
    w.Refresh();
    return ok;
}
}  // namespace

bool DATAWINDOW::GoTop() { return MoveAndRefresh(*this, [](rdd::DBSERVER& s) { return s.GoTop(); }); }
bool DATAWINDOW::GoBottom() { return MoveAndRefresh(*this, [](rdd::DBSERVER& s) { return s.GoBottom(); }); }
bool DATAWINDOW::SkipNext() { return MoveAndRefresh(*this, [](rdd::DBSERVER& s) { return s.SkipNext(); }); }
bool DATAWINDOW::SkipPrevious() { return MoveAndRefresh(*this, [](rdd::DBSERVER& s) { return s.SkipPrevious(); }); }

void DATAWINDOW::Browser(DATABROWSER* browser) {
    browser_ = browser;
    if (!browser || !browsePage_) return;
    browser->Handle()->setParent(browsePage_);
    browsePage_->layout()->addWidget(browser->Handle());
    browser->Handle()->show();
    browser->Refresh();
}

void DATAWINDOW::ViewAs(ViewMode mode) {
    view_ = mode;
    if (!stack_) return;
    stack_->setCurrentWidget(mode == ViewMode::Browse ? browsePage_ : Form());
    // The form shows the row the grid stands on, as it holds it now.
    if (mode == ViewMode::Form) RefreshControls();
    if (mode == ViewMode::Browse && browser_) browser_->Handle()->setFocus(Qt::OtherFocusReason);
}

}  // namespace gui
