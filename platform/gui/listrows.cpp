/*
 * Answers a Qt view's questions about a list from the list itself: counts, cell texts and captions
 * are fetched on demand, and the model holds only a pointer to the list. Changes to the rows run
 * between Qt's begin and end calls, which keep the view in step with the data.
 */
#include "gui/listrows.h"

#include "gui/cp1252.h"
#include "gui/listview.h"

namespace gui {

LISTROWS::LISTROWS(const DATALISTVIEW* list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

int LISTROWS::rowCount(const QModelIndex& parent) const {
    return list_ && !parent.isValid() ? list_->ItemCount() : 0;
}

int LISTROWS::columnCount(const QModelIndex& parent) const {
    return list_ && !parent.isValid() ? list_->ColumnCount() : 0;
}

QVariant LISTROWS::data(const QModelIndex& index, int role) const {
    if (!list_ || role != Qt::DisplayRole || !index.isValid()) return {};
    return ToQt(list_->CellText(index.row(), index.column()));
}

QVariant LISTROWS::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!list_ || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Qt counts sections from 0 and GetColumn from 1, so section 0 asks for column 1.
    const LISTVIEWCOLUMN* column = list_->GetColumn(section + 1);
    return column ? QVariant(ToQt(column->Caption())) : QVariant();
}

Qt::ItemFlags LISTROWS::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void LISTROWS::Reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

void LISTROWS::Append(const std::function<void()>& add) {
    // Taken before `add` runs: with 5 rows, row 5 is announced and then added.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    add();
    endInsertRows();
}

void LISTROWS::Forget() {
    beginResetModel();
    list_ = nullptr;
    endResetModel();
}

}  // namespace gui
