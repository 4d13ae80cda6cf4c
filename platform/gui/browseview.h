#pragma once
// BrowseView: the grid widget of DATABROWSER, a table view that holds only
// the rows the browser has read around its current row. A move that would
// leave those rows (an arrow or a page key at their end, the wheel), or
// land on one of them that was deleted or changed elsewhere since it was
// read, goes to the browser, which reads the rows there; so do Ctrl+Home
// and Ctrl+End always, as the table's ends may have changed.
// While the rows read are not the whole table, the view's own scroll bar
// gives way to one that shows where the current row stands in the table
// and moves through the table.
#include <QTableView>

class QScrollBar;

namespace gui {

class DATABROWSER;

class BrowseView : public QTableView {
public:
    BrowseView(DATABROWSER* browser, QWidget* parent);

    // `whole`: the rows read are every row of the table (the view's own
    // scroll bar serves); else the table's scroll bar shows `position`,
    // from 0 (the first row) to 1 (the last).
    void ShowPosition(bool whole, double position);
    // Rows that the viewport shows, a partly shown one counted.
    int RowsShown() const;
    // Moves the current cell `rows` rows down (up when negative), through
    // the browser when that leaves the rows read.
    void Step(int rows);
    // Closes a cell editor without writing what it holds.
    void DropEditor();
    // The browser goes: the view moves only through its rows from then on.
    void Forget() { b_ = nullptr; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void updateGeometries() override;

private:
    void BarAction(int action);
    DATABROWSER* b_;
    QScrollBar* bar_;
    bool placing_ = false;
};

}  // namespace gui
