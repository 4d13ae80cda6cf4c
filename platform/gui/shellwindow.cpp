#include "gui/shellwindow.h"

#include "gui/app.h"
#include "gui/childscroll.h"
#include "gui/frames.h"
#include "gui/menu.h"
#include "gui/placereport.h"
#include "gui/toolbar.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace gui {

SHELLWINDOW::SHELLWINDOW(QObject* owner) : WINDOW(owner) {
    auto* frame = new ShellFrame(this);
    mdi_ = new QMdiArea(frame);
    mdi_->setObjectName(QStringLiteral("MDIAREA"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frame->setCentralWidget(mdi_);
    frame->resize(800, 600);
    SetFrame(frame, mdi_);
    SetName("SHELLWINDOW");
    // F10 opens the menu bar's first menu.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), frame);
    QObject::connect(menuKey, &QShortcut::activated, frame, [frame] {
        QMenuBar* bar = frame->menuWidget() ? qobject_cast<QMenuBar*>(frame->menuWidget()) : nullptr;
        if (bar && !bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
    });
    TakeNextWindowKeys();
}

void SHELLWINDOW::TakeNextWindowKeys() {
    // The shell alone owns the next-window keys: each press brings the next
    // child window of the window list to the front. The MDI area's own
    // Ctrl+Tab (the window active before, chosen when Ctrl is let go) never
    // gets the key, as the shortcut takes it first.
    // Shift+Tab comes as Backtab from one display and as Tab with Shift
    // from another: both are taken.
    const std::pair<int, QList<QKeySequence>> kKeys[] = {
        {1, {Qt::CTRL | Qt::Key_F6, Qt::CTRL | Qt::Key_Tab}},
        {-1,
         {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab}},
    };
    for (const auto& [step, keys] : kKeys) {
        auto* shortcut = new QShortcut(Handle());
        shortcut->setKeys(keys);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, step = step] { NextChild(step); });
    }
}

QMainWindow* SHELLWINDOW::MainWindow() const { return static_cast<QMainWindow*>(Handle()); }
QMdiArea* SHELLWINDOW::MdiArea() const { return mdi_; }

void SHELLWINDOW::Menu(std::unique_ptr<MENU> menu) {
    if (menu && MainWindow()) MainWindow()->setMenuBar(menu->Bar());
    if (menu && menu->ToolBar() && MainWindow()) MainWindow()->addToolBar(menu->ToolBar()->Handle());
    WINDOW::Menu(std::move(menu));
}

void SHELLWINDOW::EnableStatusBar(bool on) {
    if (!MainWindow()) return;
    if (on) {
        StatusBar();
    } else if (MainWindow()->statusBar()) {
        MainWindow()->setStatusBar(nullptr);
    }
}

QStatusBar* SHELLWINDOW::StatusBar() const {
    if (!MainWindow()) return nullptr;
    QStatusBar* bar = MainWindow()->statusBar();  // made on first use
    bar->setObjectName(QStringLiteral("STATUSBAR"));
    return bar;
}

void SHELLWINDOW::DisplayTime() {
    if (clock_ || !StatusBar()) return;
    clock_ = new QLabel(StatusBar());
    clock_->setObjectName(QStringLiteral("CLOCK"));
    clock_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto tick = [this] { clock_->setText(QTime::currentTime().toString(QStringLiteral("h:mm:ss AP"))); };
    tick();
    StatusBar()->addPermanentWidget(clock_);
    auto* timer = new QTimer(clock_);
    QObject::connect(timer, &QTimer::timeout, clock_, tick);
    timer->start(1000);
}

void SHELLWINDOW::Arrange(int how) {
    if (how == 1) mdi_->cascadeSubWindows();
    else if (how == 2) mdi_->tileSubWindows();
    else if (how == 0) ArrangeIcons();
}

namespace {
// Runs once, when the watched widget is first shown.
class OnFirstShow : public QObject {
public:
    OnFirstShow(QWidget* watched, std::function<void()> run) : QObject(watched), run_(std::move(run)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && run_) {
            auto run = std::move(run_);
            run_ = nullptr;
            deleteLater();
            run();
        }
        return false;
    }

private:
    std::function<void()> run_;
};
}  // namespace

void SHELLWINDOW::AddChild(QMdiSubWindow* child, QWidget* contents) {
    child->setWidget(new ChildScroll(contents));
    mdi_->addSubWindow(child);
    QPointer<QMdiSubWindow> alive = child;
    new OnFirstShow(child, [this, alive] {
        if (alive) Place(alive);
    });
}

void SHELLWINDOW::Place(QMdiSubWindow* child) {
    if (child->isMaximized() || child->isMinimized()) return;
    const QList<QMdiSubWindow*> open = mdi_->subWindowList();
    const bool alone = std::none_of(open.begin(), open.end(),
                                    [child](const QMdiSubWindow* w) { return w != child && w->isVisible(); });
    const int step = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child);
    const QRect area(QPoint(0, 0), mdi_->viewport()->size());
    // No larger than the work area: its title bar and buttons in view, its
    // contents scrolled inside it.
    child->resize(child->size().boundedTo(area.size()));
    if (auto* scroll = dynamic_cast<ChildScroll*>(child->widget())) scroll->ShowFocus();
    QRect at(QPoint(cascade_ * step, cascade_ * step), child->size());
    if (alone || !area.contains(at)) {
        cascade_ = 0;
        at.moveTopLeft(QPoint(0, 0));
    }
    child->move(at.topLeft());
    ++cascade_;
    const QWidget* port = mdi_->viewport();
    ReportPlace(QStringLiteral("window"), child->windowTitle(), QRect(port->mapToGlobal(at.topLeft()), at.size()),
                QRect(port->mapToGlobal(QPoint(0, 0)), port->size()));
}

void SHELLWINDOW::ArrangeIcons() {
    // Minimised child windows in a row along the bottom of the area, left
    // to right, a new row above when one is full.
    const int width = mdi_->viewport()->width(), bottom = mdi_->viewport()->height();
    int x = 0, rowTop = -1;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        if (rowTop < 0) {
            rowTop = bottom - size.height();
        } else if (x > 0 && x + size.width() > width) {
            x = 0;
            rowTop -= size.height();
        }
        sub->move(x, std::max(0, rowTop));
        x += size.width();
    }
}

QList<QMdiSubWindow*> SHELLWINDOW::ChildList() const {
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden()) shown.append(sub);
    return shown;
}

void SHELLWINDOW::NextChild(int step) {
    const QList<QMdiSubWindow*> list = ChildList();
    if (list.isEmpty()) return;
    const qsizetype at = list.indexOf(mdi_->activeSubWindow());
    const qsizetype n = list.size();
    // With none active, forward starts at the first and back at the last.
    const qsizetype next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    mdi_->setActiveSubWindow(list[next]);
}

std::vector<WINDOW*> SHELLWINDOW::ChildWindows() const {
    std::vector<WINDOW*> out;
    for (QObject* o : children())
        if (auto* w = dynamic_cast<WINDOW*>(o); w && !w->IsClosed()) out.push_back(w);
    return out;
}

void SHELLWINDOW::DestroyChildWindows() {
    for (WINDOW* w : ChildWindows()) {
        const bool ours = w->AutoDelete();
        w->Destroy();
        if (ours) delete w;
    }
}

void SHELLWINDOW::Closed() {
    if (auto* app = dynamic_cast<APP*>(Owner())) app->Quit();
}

}  // namespace gui
