#pragma once
// MYLISTVIEW: a list view that sorts its rows by a column (a second sort by
// the same column reverses the order; a new column starts descending when
// its first value is a text, ascending otherwise), sizes all its columns,
// and hands the commands of its context menu to its owner window.
#include "gui/listview.h"

#include <cstdint>
#include <string_view>

namespace dealers {

class MYLISTVIEW : public gui::DATALISTVIEW {
public:
    using DATALISTVIEW::DATALISTVIEW;

    // True when the rows were sorted.
    bool SORTBYCOLUMN(gui::LISTVIEWCOLUMN* column);
    bool SORTBYCOLUMN(int number);             // from 1
    bool SORTBYCOLUMN(std::string_view name);  // letter case aside
    // 1, -1 or 0: a against b in the current direction.
    int SORTRULE(const rt::Value& a, const rt::Value& b) const;
    // Every column (each a MYLISTVIEWCOLUMN) as wide as its content or header.
    MYLISTVIEW& AUTOSIZE();
    // A menu command of an item on the context menu goes to the owner
    // window (1); every other event to OwnDispatch, and its result.
    long DISPATCH(const gui::Event& event) override;

    gui::LISTVIEWCOLUMN* OSORTCOLUMN() const { return sortColumn_; }
    bool LDESCEND() const { return descend_; }

protected:
    // The list view's own handling of the events its context menu does not
    // take; a subclass extends it as a control extends DISPATCH.
    virtual long OwnDispatch(const gui::Event& event) { return DATALISTVIEW::DISPATCH(event); }

private:
    gui::LISTVIEWCOLUMN* sortColumn_ = nullptr;
    bool descend_ = false;
};

// The comparison of the list view's sort: the rows' values in the list's
// sort column, by its SORTRULE; 0 when the handle is no MYLISTVIEW's.
int32_t LISTVIEW_COMPARECOLUMNVALUES(intptr_t item1, intptr_t item2, intptr_t sortParam);

}  // namespace dealers
