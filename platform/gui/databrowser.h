#pragma once
// DATABROWSER and DATACOLUMN: the browse view of a data window, a grid of
// the visible rows of the window's server with one column per field.
// A cell is typed as an edit control of its column's field spec and picture
// is (see EntryField). Editing a cell writes the field straight through to
// the table (row lock, write, commit, unlock); a value that is no value of the field's type, or
// a refused write, leaves the cell as it was and tells the window
// (DATAWINDOW::BrowserWriteRefused). The grid reads the rows when it is
// refreshed; the browser's current row is the server's current row.
#include "gui/control.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTableView;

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

    // Reads the rows again and stays on the current row where it still shows.
    void Refresh();
    // Writes what the clerk has typed into a cell that is still being edited.
    void CommitEdit();
    int RowCount() const;
    int CurrentRow() const;  // from 0; -1 when none
    void SetCurrentRow(int row);
    QTableView* View() const;
    DATAWINDOW* Window() const { return window_; }
    // The table's reason for the last refused cell write ("" when it gave none).
    const std::string& WriteRefusal() const { return refusal_; }

private:
    friend class BrowserModel;
    void ApplyColumnWidths();
    DATAWINDOW* window_;
    std::vector<std::unique_ptr<DATACOLUMN>> columns_;
    BrowserModel* model_;
    std::string refusal_;
};

}  // namespace gui
