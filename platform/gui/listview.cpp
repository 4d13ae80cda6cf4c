#include "gui/listview.h"

#include "gui/cp1252.h"
#include "gui/fieldvalue.h"
#include "gui/menu.h"
#include "gui/resource.h"
#include "gui/window.h"

#include "rdd/dbserver.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace gui {
namespace {
const char* const kListViewProperty = "qgui_listview";
}

LISTVIEWCOLUMN::LISTVIEWCOLUMN(int widthCharacters, std::string name, std::string caption)
    : width_(widthCharacters), name_(std::move(name)), caption_(std::move(caption)) {}

std::string LISTVIEWITEM::GetText(std::string_view columnName) const {
    auto it = texts_.find(rt::Upper(columnName));
    return it == texts_.end() ? std::string() : it->second;
}

const rt::Value& LISTVIEWITEM::GetValue(std::string_view columnName) const {
    static const rt::Value nil;
    auto it = values_.find(rt::Upper(columnName));
    return it == values_.end() ? nil : it->second;
}

DATALISTVIEW::DATALISTVIEW(WINDOW* owner, const TemplateItem& item)
    : CONTROL(owner, item, new QTreeWidget(owner->Form())) {
    QTreeWidget* t = List();
    t->setObjectName(ToQt(item.name.empty() ? "DATALISTVIEW" : item.name));
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->header()->setStretchLastSection(false);
    t->header()->setSectionsMovable(false);
    // The selection stays visible while the list has no focus.
    QPalette p = t->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    t->setPalette(p);
    t->setColumnCount(0);
    t->setProperty(kListViewProperty, QVariant::fromValue<void*>(this));
}

QTreeWidget* DATALISTVIEW::List() const { return static_cast<QTreeWidget*>(Handle()); }

void DATALISTVIEW::Server(std::shared_ptr<rdd::DBSERVER> table) {
    server_ = std::move(table);
    Fill();
}

void DATALISTVIEW::DeleteAllColumns() {
    columns_.clear();
    Fill();
}

void DATALISTVIEW::AddColumn(LISTVIEWCOLUMN* column) {
    column->owner_ = this;
    columns_.emplace_back(column);
    Fill();
}

LISTVIEWCOLUMN* DATALISTVIEW::GetColumn(int n) const {
    return n >= 1 && n <= ColumnCount() ? columns_[size_t(n - 1)].get() : nullptr;
}

int DATALISTVIEW::ColumnPosition(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (rt::EqualsNoCase(columns_[i]->Name(), name)) return int(i);
    return -1;
}

void DATALISTVIEW::Fill() {
    QTreeWidget* t = List();
    if (!t) return;
    t->clear();
    rows_.clear();
    QStringList headers;
    for (const auto& c : columns_) headers << ToQt(c->Caption());
    t->setColumnCount(ColumnCount());
    t->setHeaderLabels(headers);
    const int ch = t->fontMetrics().averageCharWidth();
    for (int i = 0; i < ColumnCount(); ++i) t->setColumnWidth(i, columns_[size_t(i)]->Width() * ch + 8);
    if (!server_ || !server_->Used() || columns_.empty()) return;
    for (bool more = server_->GoTop(); !server_->Eof(); more = server_->SkipNext()) {
        LISTVIEWITEM item;
        QStringList cells;
        for (const auto& c : columns_) {
            rt::Value v = server_->FieldGet(c->Name());
            std::string text = rt::Trim(ShowValue(v, nullptr));
            item.texts_[rt::Upper(c->Name())] = text;
            item.values_[rt::Upper(c->Name())] = v;
            cells << ToQt(text);
        }
        rows_.push_back(std::move(item));
        t->addTopLevelItem(new QTreeWidgetItem(cells));
        if (!more) break;
    }
    server_->GoTop();
}

void DATALISTVIEW::SetColumnWidth(int position, int width) {
    QTreeWidget* t = List();
    if (!t || position < 0 || position >= ColumnCount()) return;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        const QFontMetrics fm = t->fontMetrics();
        int w = 0;
        for (int r = 0; r < t->topLevelItemCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(t->topLevelItem(r)->text(position)));
        if (width == LVSCW_AUTOSIZE_USEHEADER) {
            const QFontMetrics hm = t->header()->fontMetrics();
            w = std::max(w, hm.horizontalAdvance(t->headerItem()->text(position)));
        }
        width = w + 12;
    }
    t->setColumnWidth(position, width);
}

int DATALISTVIEW::ColumnWidth(int position) const {
    return List() && position >= 0 && position < ColumnCount() ? List()->columnWidth(position) : 0;
}

int DATALISTVIEW::ItemCount() const { return static_cast<int>(rows_.size()); }

std::optional<LISTVIEWITEM> DATALISTVIEW::GetSelectedItem() const {
    QTreeWidget* t = List();
    if (!t) return std::nullopt;
    auto selected = t->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    int row = t->indexOfTopLevelItem(selected.front());
    if (row < 0 || size_t(row) >= rows_.size()) return std::nullopt;
    return rows_[size_t(row)];
}

void DATALISTVIEW::SelectItem(int row) {
    QTreeWidget* t = List();
    if (!t || row < 0 || row >= t->topLevelItemCount()) return;
    t->setCurrentItem(t->topLevelItem(row));
}

}  // namespace gui
