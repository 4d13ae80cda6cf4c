#pragma once
// DATALISTVIEW: a report-style list (column headers, one row selected at a
// time, the selection shown without focus) filled from a table: one row
// per visible row of its server, one cell per column, the column named
// like the field. The list keeps the table's rows as record numbers, in
// order, and reads a row from the table when the view shows it or its
// values are asked for; the table is walked once when the list fills, and
// each text measured then, for the columns that size to their cells.
// LISTVIEWCOLUMN: a column (name, width in characters, header).
// LISTVIEWITEM: the values of one row, each shown as its text.
#include "gui/control.h"
#include "gui/textgauge.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTreeView;

namespace rdd {
class DBSERVER;
}

namespace gui {

class DATALISTVIEW;
class LISTROWS;
class MENU;

// Column widths that ask the list to size a column (the platform's values).
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

class LISTVIEWCOLUMN {
public:
    LISTVIEWCOLUMN(int widthCharacters, std::string name, std::string caption = {});
    virtual ~LISTVIEWCOLUMN() = default;
    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    int Width() const { return width_; }
    DATALISTVIEW* Owner() const { return owner_; }

private:
    friend class DATALISTVIEW;
    int width_;
    std::string name_, caption_;
    DATALISTVIEW* owner_ = nullptr;
};

class LISTVIEWITEM {
public:
    std::string GetText(std::string_view columnName) const;
    const rt::Value& GetValue(std::string_view columnName) const;
    // Sets a cell's value, and its text as the value shows.
    void SetValue(std::string_view columnName, const rt::Value& value);

private:
    friend class DATALISTVIEW;
    std::map<std::string, rt::Value> values_;
};

class DATALISTVIEW : public CONTROL {
public:
    DATALISTVIEW(WINDOW* owner, const TemplateItem& item);
    ~DATALISTVIEW() override;

    // Fills the rows from the table's visible rows (no rows when it is not open).
    void Server(std::shared_ptr<rdd::DBSERVER> table);
    rdd::DBSERVER* Server() const { return server_.get(); }

    void DeleteAllColumns();
    void AddColumn(LISTVIEWCOLUMN* column);  // takes it
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    LISTVIEWCOLUMN* GetColumn(int n) const;          // from 1
    int ColumnPosition(std::string_view name) const;  // from 0; -1 when none
    // Width in pixels, or LVSCW_AUTOSIZE (fit the cells) or
    // LVSCW_AUTOSIZE_USEHEADER (fit the header); position from 0.
    void SetColumnWidth(int position, int width);
    int ColumnWidth(int position) const;

    int ItemCount() const;
    std::optional<LISTVIEWITEM> GetSelectedItem() const;
    void SelectItem(int row);  // from 0
    QTreeView* List() const;
    // The text a cell shows, from 0; a row of the table is read once for
    // all its cells, as the view draws them.
    std::string CellText(int row, int column) const;

    // Rows added from code, after the columns are set (a change of the
    // columns or the server fills the list again).
    void AddItem(LISTVIEWITEM item);
    // From 0; nullptr when none. A row of the table is read again, and the
    // answer holds until the next call.
    const LISTVIEWITEM* GetItem(int row) const;
    // The values of a column, row by row as shown.
    std::vector<rt::Value> ValueList(const LISTVIEWCOLUMN& column) const;
    // Orders the rows as the platform's sort does: `compare` gets the two
    // rows' item data (the LISTVIEWITEM's address) and `sortParam`, and
    // answers below 0 when the first goes before the second, above 0 when
    // after. Rows that compare equal keep their order. True when sorted.
    using CompareFunction = int (*)(intptr_t item1, intptr_t item2, intptr_t sortParam);
    bool SortItems(CompareFunction compare, intptr_t sortParam);
    // The list view whose widget this is, if any.
    static DATALISTVIEW* FromHandle(const QWidget* widget);

    // The menu that the list offers on a right click; the library keeps it.
    void ContextMenu(std::unique_ptr<MENU> menu);
    MENU* ContextMenu() const { return contextMenu_.get(); }

private:
    void Fill();
    LISTROWS* Rows() const;
    // A row's texts, each column's widest text kept.
    void Measure(const std::vector<std::string>& texts);
    // The row's values: the table's row read again, or the row added.
    LISTVIEWITEM ItemAt(int row) const;
    std::shared_ptr<rdd::DBSERVER> server_;
    std::vector<std::unique_ptr<LISTVIEWCOLUMN>> columns_;
    std::vector<long> records_;       // the table's rows shown, first
    std::vector<LISTVIEWITEM> rows_;  // the rows added from code, after them
    std::vector<TEXTGAUGE> widest_;   // per column, its widest text
    mutable LISTVIEWITEM read_;       // what GetItem answers for a row of the table
    mutable int shownRow_ = -1;       // the row of the table whose texts are in shown_
    mutable std::vector<std::string> shown_;
    std::unique_ptr<MENU> contextMenu_;
};

}  // namespace gui
