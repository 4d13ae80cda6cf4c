/*
 * Fills a list from a table and reads its rows back on demand. Fill walks the table once, keeping
 * one record number per row and the widest text of each column; CellText and ItemAt later go to
 * the record and read its fields again, so drawing the list moves the table's position. Rows added
 * from code follow the table's rows: a row number below records_.size() stands for a record, a
 * higher one for an entry of rows_. A change of server or columns runs Fill again, which drops the
 * added rows.
 */
#include "gui/listview.h"

#include "gui/cp1252.h"
#include "gui/fieldvalue.h"
#include "gui/listrows.h"
#include "gui/menu.h"
#include "gui/resource.h"
#include "gui/window.h"

#include "rdd/dbserver.h"

#include <QHeaderView>
#include <QTreeView>

namespace gui {
namespace {
const char* const kListViewProperty = "qgui_listview";

// A cell's text: the value as shown, without the blanks around it.
std::string CellTextOf(const rt::Value& value) {
    // What ShowValue answers lives until the end of this whole expression, so the view on it still
    // holds while Trim reads it.
    return rt::Trim(value.IsText() ? std::string_view(value.AsText()) : std::string_view(ShowValue(value, nullptr)));
}
}  // namespace

LISTVIEWCOLUMN::LISTVIEWCOLUMN(int widthCharacters, std::string name, std::string caption)
    : width_(widthCharacters), name_(std::move(name)), caption_(std::move(caption)) {}

std::string LISTVIEWITEM::GetText(std::string_view columnName) const {
    // Values are stored under upper-case names, so a lookup in any case finds them.
    auto it = values_.find(rt::Upper(columnName));
    return it == values_.end() ? std::string() : CellTextOf(it->second);
}

const rt::Value& LISTVIEWITEM::GetValue(std::string_view columnName) const {
    // One shared empty value, so that an unknown column can be answered by reference too.
    static const rt::Value nil;
    auto it = values_.find(rt::Upper(columnName));
    return it == values_.end() ? nil : it->second;
}

DATALISTVIEW::DATALISTVIEW(WINDOW* owner, const TemplateItem& item)
    : CONTROL(owner, item, new QTreeView(owner->Form())) {
    QTreeView* t = List();
    // The view is the model's parent, so the model is freed with the widget.
    t->setModel(new LISTROWS(this, t));
    t->setObjectName(ToQt(item.name.empty() ? "DATALISTVIEW" : item.name));
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    // Lets the view place rows from a single height instead of asking for each row's, which would
    // read rows that are not shown.
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Otherwise the last column would fill the remaining space and ignore the width set for it.
    t->header()->setStretchLastSection(false);
    t->header()->setSectionsMovable(false);
    // The selection stays visible while the list has no focus.
    QPalette p = t->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    t->setPalette(p);
    t->setProperty(kListViewProperty, QVariant::fromValue<void*>(this));
}

QTreeView* DATALISTVIEW::List() const { return static_cast<QTreeView*>(Handle()); }

// The cast relies on the constructor having set a LISTROWS as the view's model.
LISTROWS* DATALISTVIEW::Rows() const { return List() ? static_cast<LISTROWS*>(List()->model()) : nullptr; }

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
    QTreeView* t = List();
    LISTROWS* rows = Rows();
    if (!t || !rows) return;
    // All row state changes inside the reset, so the view never sees record numbers, cached texts
    // and column gauges that disagree.
    rows->Reset([&] {
        records_.clear();
        rows_.clear();
        shownRow_ = -1;
        widest_.assign(columns_.size(), TEXTGAUGE(t->font()));
        // Leaving here still ends the reset: the list is then empty, with one unused gauge per
        // column.
        if (!server_ || !server_->Used() || columns_.empty()) return;
        std::vector<std::string> texts(columns_.size());
        // The current row is recorded before `more` is tested, so the last row is kept when
        // SkipNext finds none after it.
        for (bool more = server_->GoTop(); !server_->Eof(); more = server_->SkipNext()) {
            for (size_t i = 0; i < columns_.size(); ++i) texts[i] = CellTextOf(server_->FieldGet(columns_[i]->Name()));
            Measure(texts);
            records_.push_back(server_->RecNo());
            if (!more) break;
        }
        server_->GoTop();
    });
    const int ch = t->fontMetrics().averageCharWidth();
    // A column of 10 characters at an average of 7 pixels becomes 10 * 7 + 8 = 78 pixels wide.
    for (int i = 0; i < ColumnCount(); ++i) t->setColumnWidth(i, columns_[size_t(i)]->Width() * ch + 8);
}

void DATALISTVIEW::Measure(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size() && i < widest_.size(); ++i) widest_[i].Add(texts[i]);
}

std::string DATALISTVIEW::CellText(int row, int column) const {
    if (row < 0 || row >= ItemCount() || column < 0 || column >= ColumnCount()) return {};
    // With 3 records, row 4 is rows_[1].
    if (size_t(row) >= records_.size()) return rows_[size_t(row) - records_.size()].GetText(columns_[size_t(column)]->Name());
    // A cache of one row: drawing its cells side by side reads the record once. The row is noted
    // before the read, so if GoTo fails its cells stay blank until another table row is read or
    // the list is filled again.
    if (shownRow_ != row) {
        shown_.assign(columns_.size(), {});
        shownRow_ = row;
        if (server_ && server_->Used() && server_->GoTo(records_[size_t(row)]))
            for (size_t i = 0; i < columns_.size(); ++i) shown_[i] = CellTextOf(server_->FieldGet(columns_[i]->Name()));
    }
    return shown_[size_t(column)];
}

LISTVIEWITEM DATALISTVIEW::ItemAt(int row) const {
    if (row < 0 || size_t(row) >= records_.size()) {
        // For a negative row this unsigned value is meaningless; the row >= 0 test below comes
        // first and keeps it from being used.
        const size_t added = size_t(row) - records_.size();
        return row >= 0 && added < rows_.size() ? rows_[added] : LISTVIEWITEM();
    }
    LISTVIEWITEM item;
    // When the record cannot be reached the item stays without values, and each column then reads
    // as empty.
    if (server_ && server_->Used() && server_->GoTo(records_[size_t(row)]))
        for (const auto& c : columns_) item.values_[rt::Upper(c->Name())] = server_->FieldGet(c->Name());
    return item;
}

void DATALISTVIEW::SetColumnWidth(int position, int width) {
    QTreeView* t = List();
    if (!t || position < 0 || position >= ColumnCount()) return;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // Each text was measured once, as its row was shown.
        int w = widest_[size_t(position)].Widest();
        if (width == LVSCW_AUTOSIZE_USEHEADER) {
            const QFontMetrics hm = t->header()->fontMetrics();
            w = std::max(w, hm.horizontalAdvance(ToQt(columns_[size_t(position)]->Caption())));
        }
        width = w + 12;
    }
    t->setColumnWidth(position, width);
}

int DATALISTVIEW::ColumnWidth(int position) const {
    return List() && position >= 0 && position < ColumnCount() ? List()->columnWidth(position) : 0;
}

int DATALISTVIEW::ItemCount() const { return static_cast<int>(records_.size() + rows_.size()); }

std::optional<LISTVIEWITEM> DATALISTVIEW::GetSelectedItem() const {
    QTreeView* t = List();
    if (!t || !t->selectionModel()) return std::nullopt;
    // A selected row gives one index per column, all with the same row number, so the first is
    // enough.
    const QModelIndexList selected = t->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    const int row = selected.front().row();
    if (row < 0 || row >= ItemCount()) return std::nullopt;
    return ItemAt(row);
}

void DATALISTVIEW::SelectItem(int row) {
    QTreeView* t = List();
    if (!t || row < 0 || row >= ItemCount()) return;
    // In single selection mode, making a cell current also selects its row.
    t->setCurrentIndex(t->model()->index(row, 0));
}

}  // namespace gui
