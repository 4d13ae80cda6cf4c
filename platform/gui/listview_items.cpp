// The list view's rows added from code, its sort and its context menu.
#include "gui/listview.h"

#include "gui/cp1252.h"
#include "gui/fieldvalue.h"
#include "gui/listrows.h"
#include "gui/menu.h"
#include "gui/window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

#include <algorithm>
#include <malloc.h>
#include <numeric>

namespace gui {
namespace {
constexpr int kLongList = 10000;  // rows
}  // namespace

// A long list's rows go with it, and the memory they held goes back to the
// system rather than staying with the program once the list has closed.
DATALISTVIEW::~DATALISTVIEW() {
    const bool long_ = ItemCount() > kLongList;
    if (LISTROWS* rows = Rows()) rows->Forget();
    records_ = {};
    rows_ = {};
    shown_ = {};
    if (long_) malloc_trim(0);
}

void LISTVIEWITEM::SetValue(std::string_view columnName, const rt::Value& value) {
    const std::string key = rt::Upper(columnName);
    values_[key] = value;
}

void DATALISTVIEW::AddItem(LISTVIEWITEM item) {
    LISTROWS* rows = Rows();
    if (!rows) return;
    std::vector<std::string> texts;
    for (const auto& c : columns_) texts.push_back(item.GetText(c->Name()));
    Measure(texts);
    rows->Append([&] { rows_.push_back(std::move(item)); });
}

const LISTVIEWITEM* DATALISTVIEW::GetItem(int row) const {
    if (row < 0 || row >= ItemCount()) return nullptr;
    if (size_t(row) >= records_.size()) return &rows_[size_t(row) - records_.size()];
    read_ = ItemAt(row);
    return &read_;
}

std::vector<rt::Value> DATALISTVIEW::ValueList(const LISTVIEWCOLUMN& column) const {
    std::vector<rt::Value> values;
    for (int r = 0; r < ItemCount(); ++r) values.push_back(ItemAt(r).GetValue(column.Name()));
    return values;
}

bool DATALISTVIEW::SortItems(CompareFunction compare, intptr_t sortParam) {
    QTreeView* t = List();
    LISTROWS* rows = Rows();
    if (!t || !rows || !compare) return false;
    // The table's rows are read for the sort and kept as rows of the list.
    if (!records_.empty()) {
        std::vector<LISTVIEWITEM> all;
        all.reserve(records_.size() + rows_.size());
        for (int r = 0; r < ItemCount(); ++r) all.push_back(ItemAt(r));
        records_.clear();
        shownRow_ = -1;
        rows_ = std::move(all);
    }
    const int selected = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return compare(reinterpret_cast<intptr_t>(&rows_[a]), reinterpret_cast<intptr_t>(&rows_[b]), sortParam) < 0;
    });
    std::vector<LISTVIEWITEM> sorted;
    sorted.reserve(rows_.size());
    int newSelected = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (int(order[i]) == selected) newSelected = int(i);
        sorted.push_back(std::move(rows_[order[i]]));
    }
    rows->Reset([&] { rows_ = std::move(sorted); });
    if (newSelected >= 0) SelectItem(newSelected);
    return true;
}

DATALISTVIEW* DATALISTVIEW::FromHandle(const QWidget* widget) {
    if (!widget) return nullptr;
    QVariant v = widget->property("qgui_listview");
    return v.isValid() ? static_cast<DATALISTVIEW*>(v.value<void*>()) : nullptr;
}

void DATALISTVIEW::ContextMenu(std::unique_ptr<MENU> menu) {
    contextMenu_ = std::move(menu);
    QTreeView* t = List();
    if (!t) return;
    t->setContextMenuPolicy(contextMenu_ ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    QObject::disconnect(t, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (!contextMenu_) return;
    // The first submenu of the menu pops up; its commands come to the list
    // view as menu commands of no control, as the platform sends them.
    QObject::connect(t, &QWidget::customContextMenuRequested, Context(), [this, t](const QPoint& at) {
        QMenuBar* bar = contextMenu_ ? contextMenu_->Bar() : nullptr;
        if (!bar || bar->actions().isEmpty() || !bar->actions().front()->menu()) return;
        QMenu popup;
        for (QAction* item : bar->actions().front()->menu()->actions()) {
            if (item->isSeparator()) {
                popup.addSeparator();
                continue;
            }
            QAction* a = popup.addAction(item->text());
            a->setEnabled(item->isEnabled());
            const int id = item->data().toInt();
            QObject::connect(a, &QAction::triggered, Context(), [this, id] {
                RunGuarded([&] { DISPATCH(Event::Command(id, 0)); });
            });
        }
        popup.exec(t->viewport()->mapToGlobal(at));
    });
}

}  // namespace gui
