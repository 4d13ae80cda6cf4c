#pragma once
// DATABROWSER and DATACOLUMN: the browse view of a data window, a grid of
// the visible rows of the window's server with one column per field.
// A cell is typed as an edit control of its column's field spec and picture
// is (see EntryField). Editing a cell writes the field straight through to
// the table: the row is locked and read again, written, committed and
// unlocked. A value that is no value of the field's type, a refused write,
// or a row that is no longer the row shown (deleted, packed away or given
// another key elsewhere since it was read: then nothing is written and the
// grid is read again) leaves the cell as it was and tells the window
// (DATAWINDOW::BrowserWriteRefused). The grid holds only the rows it shows
// and a margin around them, read around the server's current row when it is
// refreshed and when a move leaves them, so that its cost and memory do not
// grow with the table; the browser's current row is the server's current
// row. Where the current row stands in the whole table comes from the
// table's own position (DBSERVER::Position), not from counting rows.
#include "gui/control.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTableView;

namespace rdd {
class DBSERVER;
struct RowImage;
}  // namespace rdd

namespace gui {

class DATAWINDOW;
class BrowserModel;

class DATACOLUMN {
public:
    explicit DATACOLUMN(std::shared_ptr<rdd::FIELDSPEC> spec);
    virtual ~DATACOLUMN() = default;

    void Width(int characters) { width_ = characters; }
    int Width() const { return width_; }
    void HyperLabel(HYPERLABEL label) { label_ = std::move(label); labelSet_ = true; }
    const HYPERLABEL& HyperLabel() const { return label_; }
    void Caption(std::string caption) { caption_ = std::move(caption); }
    const std::string& Caption() const { return caption_; }
    // The picture its cells are typed under ("@!" ...), as an edit control's.
    void Picture(std::string picture) { picture_ = std::move(picture); }
    const std::string& Picture() const { return picture_; }
    // The cells' background; without one they take the grid's.
    void Background(const BRUSH& brush) { background_ = brush; }
    const std::optional<BRUSH>& Background() const { return background_; }
    const std::shared_ptr<rdd::FIELDSPEC>& FieldSpec() const { return spec_; }
    // The field it shows: its hyperlabel's name, else its field spec's.
    std::string FieldName() const;

private:
    std::shared_ptr<rdd::FIELDSPEC> spec_;
    HYPERLABEL label_;
    bool labelSet_ = false;
    std::string caption_;
    std::string picture_;
    std::optional<BRUSH> background_;
    int width_ = 10;
};

class DATABROWSER : public CONTROL {
public:
    explicit DATABROWSER(DATAWINDOW* owner);
    ~DATABROWSER() override;

    void AddColumn(DATACOLUMN* column);  // takes it
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    DATACOLUMN* GetColumn(int n) const;  // from 1
    const std::vector<std::unique_ptr<DATACOLUMN>>& Columns() const { return columns_; }

    // Reads the rows again around the server's current row, keeping it
    // where it stood in the grid; a row no longer shown (deleted) gives its
    // place to the next one, else the last.
    void Refresh();
    // The grid shows what is saved: its rows read again, its current row
    // (the server put on it) and column kept as Refresh keeps them. Nothing
    // while a cell is being edited, whose typing would be lost: false then.
    bool ShowSaved();
    // The row `committed` stands on, just saved through another table
    // object of the program, is shown as saved where the grid shows it; an
    // open cell editor keeps what the clerk typed, and its write finds the
    // row as shown.
    void TakeSavedRow(const rdd::DBSERVER& committed);
    // A cell editor is open.
    bool Editing() const;
    // Writes what the clerk has typed into a cell that is still being edited.
    void CommitEdit();
    // The rows read, the current one among them and a move to another of them.
    int RowCount() const;
    int CurrentRow() const;  // from 0; -1 when none
    void SetCurrentRow(int row);

    // Moves through the table beyond the rows read; each answers the grid
    // row that is current then (-1 when the table shows no row). MoveBy
    // goes `rows` rows down (up when negative) from the current row,
    // stopping at either end; MoveToEnd to the table's first or last row
    // as the table holds it now; MoveToPosition to the row at about that
    // place (0 to 1).
    int MoveBy(int rows);
    int MoveToEnd(bool last);
    int MoveToPosition(double fraction);
    // The row at grid row `row`, read again, is still as the grid shows it;
    // the server stands on its record then.
    bool RowAsShown(int row);
    // The row at grid row `row` as it was read, for a write into it that
    // is to find it unchanged (see DBSERVER::Image); nullptr when none.
    const rdd::RowImage* ShownImage(int row) const;
    QTableView* View() const;
    DATAWINDOW* Window() const { return window_; }
    // The table's reason for the last refused cell write ("" when it gave none).
    const std::string& WriteRefusal() const { return refusal_; }

private:
    friend class BrowserModel;
    void ApplyColumnWidths();
    // Rows to read: those the grid shows, at least a fixed few.
    int Capacity() const;
    // Reads the rows around the server's current row (a visible one), that
    // row at grid row `at` as far as the rows before it allow, and makes it
    // current; the server stays on it.
    void FillAround(int at);
    void ShowNone();  // the table shows no row
    void ShowPosition();
    DATAWINDOW* window_;
    std::vector<std::unique_ptr<DATACOLUMN>> columns_;
    BrowserModel* model_;
    std::string refusal_;
    bool top_ = true, bottom_ = true;  // the rows read start / end the table
    bool filling_ = false;             // the rows change: the server is moved by the browser
};

}  // namespace gui
