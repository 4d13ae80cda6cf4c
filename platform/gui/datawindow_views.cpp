// The data window's library parts that a window without a template of its
// own relies on: the view switches with a grid made from the server's
// fields, the menu and tool bar above the form, and the standard operations.
#include "gui/datawindow.h"

#include "gui/databrowser.h"
#include "gui/fieldwrite.h"
#include "gui/menu.h"
#include "gui/toolbar.h"

#include "rdd/dbserver.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QToolBar>

#include <algorithm>

namespace gui {

namespace {
constexpr int kWidestColumn = 40;  // characters
}

bool DATAWINDOW::ViewForm() {
    ViewAs(ViewMode::Form);
    return true;
}

bool DATAWINDOW::ViewTable() {
    if (!browser_ && server_ && server_->Used()) {
        auto* browser = new DATABROWSER(this);
        for (const rdd::DbField& f : server_->Fields()) {
            auto* column = new DATACOLUMN(std::make_shared<rdd::FIELDSPEC>(HYPERLABEL(f.name), f.type, f.length, f.decimals));
            column->HyperLabel(HYPERLABEL(f.name));
            column->Caption(f.name);
            const int shown = f.type == 'D' ? 10 : f.length;
            column->Width(std::clamp(std::max<int>(shown, int(f.name.size())), 1, kWidestColumn));
            browser->AddColumn(column);
        }
        Browser(browser);
    }
    ViewAs(ViewMode::Browse);
    return true;
}

void DATAWINDOW::Menu(std::unique_ptr<MENU> menu) {
    // A menu that gives way takes its bar out of the window.
    if (MENU* old = Menu(); old && old != menu.get() && old->Bar() && old->Bar()->parent()) delete old->Bar();
    if (menu && client_) {
        auto* layout = static_cast<QBoxLayout*>(client_->layout());
        if (TOOLBAR* bar = menu->ToolBar()) layout->insertWidget(0, bar->Handle());
        if (QMenuBar* bar = menu->Bar()) layout->insertWidget(0, bar);
        // The window opens large enough for the form below them.
        layout->activate();
        if (Handle()) Handle()->adjustSize();
    }
    WINDOW::Menu(std::move(menu));
}

void DATAWINDOW::UseStandardOperations() {
    // The clipboard operations act on the entry that has the focus.
    auto onFocus = [](const char* slot) {
        return [slot] {
            if (QWidget* w = QApplication::focusWidget()) QMetaObject::invokeMethod(w, slot);
        };
    };
    RegisterMethod("CUT", onFocus("cut"));
    RegisterMethod("COPY", onFocus("copy"));
    RegisterMethod("PASTE", onFocus("paste"));
    RegisterMethod("GOTOP", [this] { GoTop(); });
    RegisterMethod("SKIPPREVIOUS", [this] { SkipPrevious(); });
    RegisterMethod("SKIPNEXT", [this] { SkipNext(); });
    RegisterMethod("GOBOTTOM", [this] { GoBottom(); });
    // A refused insert or delete (a read-only table, a row locked
    // elsewhere) is said while the table's status still tells why; a
    // refused insert puts the window back on the row it was on.
    RegisterMethod("APPEND", [this] {
        if (!server_) return;
        const long was = server_->RecNo();
        const bool appended = server_->Append();
        if (!(appended && server_->Commit())) {
            ChangeRefused();
            if (!appended && was > 0 && was <= server_->RecCount()) server_->GoTo(was);
        }
        Refresh();
    });
    // The row deleted is the row shown (the grid's current one, or the
    // form's), and only while it still holds all that was read of it.
    RegisterMethod("DELETE", [this] {
        if (!server_ || server_->Eof()) return;
        const rdd::RowImage* shown = view_ == ViewMode::Browse && browser_ ? browser_->ShownImage(browser_->CurrentRow())
                                                                         : formRow_.get();
        const bool deleted = shown && shown->recno > 0 ? DeleteShownRow(*server_, *shown) == RowWrite::Written
                                                       : server_->Delete() && server_->Commit();
        if (!deleted) ChangeRefused();
        Refresh();
    });
}

}  // namespace gui
