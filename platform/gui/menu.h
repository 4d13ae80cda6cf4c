#pragma once
// MENU: a window's menu bar built from a menu resource. Items are registered
// under their id with a hyperlabel whose name is the item's event: choosing
// an item sends its window a menu command (DISPATCH), and the window runs
// the event by name. Every item's action carries its id (QAction::data) and,
// once registered, the event name as objectName.
#include "rdd/hyperlabel.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace gui {

class ACCELERATOR;
class TOOLBAR;
class WINDOW;
struct MenuItemResource;
using rdd::HYPERLABEL;

class MENU {
public:
    MENU(WINDOW* owner, std::string_view resourceName);
    virtual ~MENU();
    MENU(const MENU&) = delete;
    MENU& operator=(const MENU&) = delete;

    virtual void PREINIT() {}
    virtual void POSTINIT() {}

    WINDOW* Owner() const { return owner_; }
    QMenuBar* Bar() const;

    // Submenus give their parent's id and their position in it (from 0).
    void RegisterItem(int id, HYPERLABEL label, int parentId = 0, int position = -1);
    const HYPERLABEL* ItemLabel(int id) const;
    // The position of the bar's submenu that lists the open child windows.
    void SetAutoUpdate(int position);
    void UpdateWindowList();

    void EnableItem(int id);
    void DisableItem(int id);
    bool IsItemEnabled(int id) const;  // false for an unknown id
    bool HasItem(int id) const;
    std::vector<int> ItemIds() const;  // in menu order
    QAction* Action(int id) const;     // a submenu's menu action for a submenu

    void Accelerator(std::shared_ptr<ACCELERATOR> table) { accelerator_ = std::move(table); }
    const std::shared_ptr<ACCELERATOR>& AcceleratorTable() const { return accelerator_; }

    // The tool bar that the menu's window shows with it; its buttons send
    // their commands to that window.
    void ToolBar(std::unique_ptr<TOOLBAR> toolBar);
    TOOLBAR* ToolBar() const { return toolBar_.get(); }

private:
    void Build(QMenu* into, const std::vector<MenuItemResource>& items);
    WINDOW* owner_;
    QPointer<QMenuBar> bar_;
    std::vector<int> order_;
    std::map<int, QPointer<QAction>> actions_;
    std::map<int, HYPERLABEL> labels_;
    std::shared_ptr<ACCELERATOR> accelerator_;
    std::unique_ptr<TOOLBAR> toolBar_;
    int windowMenu_ = -1;
};

}  // namespace gui
