/*
 * Builds a menu bar from a resource and keeps its actions reachable by id. The constructor makes
 * the top menus and Build fills them recursively, both noting each action in actions_ and its id
 * in order_; choosing an item without a submenu sends its id to the owner window as a command. The
 * bar and the actions are held by QPointer, which turns null once Qt deletes them, so lookups must
 * expect null. One submenu can also list the shell's child windows, rebuilt each time it opens.
 */
#include "gui/menu.h"

#include "gui/cp1252.h"
#include "gui/resource.h"
#include "gui/shellwindow.h"
#include "gui/toolbar.h"
#include "gui/window.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace gui {
namespace {
const char* const kWindowListItem = "qgui_window_list";
}

MENU::MENU(WINDOW* owner, std::string_view resourceName) : owner_(owner), bar_(new QMenuBar) {
    bar_->setObjectName(QStringLiteral("MENU"));
    const MenuResource* res = Resources::Instance().Menu(resourceName);
    if (!res) {
        qWarning("no menu resource %.*s", static_cast<int>(resourceName.size()), resourceName.data());
        // The menu stays usable with an empty bar: it has no items, and lookups by id answer null
        // or false.
        return;
    }
    for (const MenuItemResource& top : res->items) {
        QMenu* m = bar_->addMenu(ToQt(top.caption));
        m->menuAction()->setData(top.id);
        actions_[top.id] = m->menuAction();
        order_.push_back(top.id);
        Build(m, top.items);
    }
}

void MENU::ToolBar(std::unique_ptr<TOOLBAR> toolBar) {
    toolBar_ = std::move(toolBar);
    if (toolBar_) toolBar_->Owner(owner_);
}

MENU::~MENU() {
    toolBar_.reset();
    // A bar that no window took is ours to free.
    if (bar_ && !bar_->parent()) delete bar_.data();
}

QMenuBar* MENU::Bar() const { return bar_.data(); }

void MENU::Build(QMenu* into, const std::vector<MenuItemResource>& items) {
    for (const MenuItemResource& item : items) {
        if (item.separator) {
            into->addSeparator();
            continue;
        }
        QAction* action;
        // An item with children becomes a submenu and gets no command of its own; only the items
        // without children are connected.
        if (!item.items.empty()) {
            QMenu* sub = into->addMenu(ToQt(item.caption));
            action = sub->menuAction();
        } else {
            action = into->addAction(ToQt(item.caption));
            const int id = item.id;
            // The action is the connection's context, so the connection ends with it; the MENU
            // itself must still exist when the item is chosen.
            QObject::connect(action, &QAction::triggered, action, [this, id] {
                WINDOW* w = owner_;
                RunGuarded([&] { w->DISPATCH(Event::Command(id, 0)); });
            });
        }
        action->setData(item.id);
        // If an id occurs twice, the later action replaces the earlier one here, while order_
        // lists the id both times.
        actions_[item.id] = action;
        order_.push_back(item.id);
        // The parent's id is already in order_, so a submenu comes before its items there.
        if (!item.items.empty()) Build(action->menu(), item.items);
    }
}

void MENU::RegisterItem(int id, HYPERLABEL label, int, int) {
    if (QAction* a = Action(id)) {
        a->setObjectName(ToQt(label.Name()));
        a->setStatusTip(ToQt(label.Description()));
        if (a->menu()) a->menu()->setObjectName(ToQt(label.Name()));
    }
    // Kept even when no item has this id, so ItemLabel can answer for an id that HasItem denies.
    labels_[id] = std::move(label);
}

const HYPERLABEL* MENU::ItemLabel(int id) const {
    auto it = labels_.find(id);
    return it == labels_.end() ? nullptr : &it->second;
}

QAction* MENU::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second.data();
}

bool MENU::HasItem(int id) const { return Action(id) != nullptr; }
std::vector<int> MENU::ItemIds() const { return order_; }

void MENU::EnableItem(int id) { if (QAction* a = Action(id)) a->setEnabled(true); }
void MENU::DisableItem(int id) { if (QAction* a = Action(id)) a->setEnabled(false); }
bool MENU::IsItemEnabled(int id) const {
    QAction* a = Action(id);
    return a && a->isEnabled();
}

void MENU::SetAutoUpdate(int position) {
    // Stored before the range check; UpdateWindowList checks it again, as the bar may have changed
    // since.
    windowMenu_ = position;
    if (!bar_ || position < 0 || position >= bar_->actions().size()) return;
    QMenu* m = bar_->actions().at(position)->menu();
    if (m) QObject::connect(m, &QMenu::aboutToShow, m, [this] { UpdateWindowList(); });
}

void MENU::UpdateWindowList() {
    if (!bar_ || windowMenu_ < 0 || windowMenu_ >= bar_->actions().size()) return;
    QMenu* m = bar_->actions().at(windowMenu_)->menu();
    if (!m) return;
    // actions() answers a copy of the list, so entries can be removed from the menu during the
    // loop.
    for (QAction* a : m->actions())
        if (a->property(kWindowListItem).toBool()) {
            m->removeAction(a);
            // removeAction only takes the action out of the menu, so it is deleted separately.
            delete a;
        }
    // A child window's menu lists the windows of its shell.
    auto* shell = dynamic_cast<SHELLWINDOW*>(owner_);
    if (!shell && owner_) shell = dynamic_cast<SHELLWINDOW*>(owner_->OwnerWindow());
    if (!shell) return;
    const QList<QMdiSubWindow*> children = shell->ChildList();
    if (children.isEmpty()) return;
    QAction* sep = m->addSeparator();
    // The separator is marked like the entries, so the next rebuild removes it too.
    sep->setProperty(kWindowListItem, true);
    QMdiSubWindow* active = shell->MdiArea()->activeSubWindow();
    int n = 0;
    for (QMdiSubWindow* sub : children) {
        // The first child, titled Orders, gives "&1 Orders", with 1 as its access key. The title
        // goes in last, so a percent sign in it is not taken for a placeholder.
        QString text = QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle());
        QAction* a = m->addAction(text);
        a->setProperty(kWindowListItem, true);
        a->setObjectName(sub->objectName());
        a->setCheckable(true);
        a->setChecked(sub == active);
        // The child window may be gone by the time its entry is chosen; the pointer is then null
        // and the choice does nothing.
        QPointer<QMdiSubWindow> target = sub;
        QObject::connect(a, &QAction::triggered, a, [shell, target] {
            if (target) shell->MdiArea()->setActiveSubWindow(target);
        });
    }
}

}  // namespace gui
