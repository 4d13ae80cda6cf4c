#pragma once
// LISTROWS: the rows of a DATALISTVIEW as its view asks for them. A cell's
// text is read from the list (and so from its table) only when the view
// shows it; no item is kept per row.
#include <QAbstractTableModel>

#include <functional>

namespace gui {

class DATALISTVIEW;

class LISTROWS : public QAbstractTableModel {
public:
    LISTROWS(const DATALISTVIEW* list, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list's rows or columns changed as a whole: the view forgets what
    // it knew (selection included) while `change` runs.
    void Reset(const std::function<void()>& change);
    // One row added after the others by `add`.
    void Append(const std::function<void()>& add);
    // The list is going: no rows from now on.
    void Forget();

private:
    const DATALISTVIEW* list_;
};

}  // namespace gui
