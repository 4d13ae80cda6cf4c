/*
 * Sorts a dealer list by a column, sizes its columns and passes context menu choices to the owner
 * window. The sort entry points all end in the one taking a column, which settles the direction
 * and starts the sort; the free comparison function then gets back to the list through its handle
 * and asks SORTRULE for the order.
 */
#include "frame/dealers/mylistview.h"

#include "frame/dealers/search_window.h"

#include "gui/menu.h"
#include "gui/window.h"
#include "runtime/valueorder.h"

#include <QTreeView>

namespace dealers {

bool MYLISTVIEW::SORTBYCOLUMN(int number) { return SORTBYCOLUMN(GetColumn(number)); }

// GetColumn counts from 1, hence the added one.
bool MYLISTVIEW::SORTBYCOLUMN(std::string_view name) { return SORTBYCOLUMN(GetColumn(ColumnPosition(name) + 1)); }

bool MYLISTVIEW::SORTBYCOLUMN(gui::LISTVIEWCOLUMN* column) {
    if (!column) return false;
    if (column == sortColumn_) {
        // Sorting by the same column again turns the order round. A new column starts descending
        // if its first value is text, otherwise ascending; an empty list keeps the last direction.
        descend_ = !descend_;
    } else {
        const std::vector<rt::Value> values = ValueList(*column);
        if (!values.empty()) descend_ = values.front().IsText();
    }
    // Set before sorting, since the comparison asks the list for its sort column.
    sortColumn_ = column;
    return SortItems(&LISTVIEW_COMPARECOLUMNVALUES, reinterpret_cast<intptr_t>(List()));
}

int MYLISTVIEW::SORTRULE(const rt::Value& a, const rt::Value& b) const {
    const int c = rt::CompareValues(a, b);
    if (c == 0) return 0;
    // With a before b, c is negative: ascending gives -1, descending gives 1.
    return (c < 0) != descend_ ? -1 : 1;
}

int32_t LISTVIEW_COMPARECOLUMNVALUES(intptr_t item1, intptr_t item2, intptr_t sortParam) {
    auto* list = dynamic_cast<MYLISTVIEW*>(gui::DATALISTVIEW::FromHandle(reinterpret_cast<QWidget*>(sortParam)));
    if (!list || !list->OSORTCOLUMN()) return 0;
    const std::string& column = list->OSORTCOLUMN()->Name();
    const auto* a = reinterpret_cast<const gui::LISTVIEWITEM*>(item1);
    const auto* b = reinterpret_cast<const gui::LISTVIEWITEM*>(item2);
    return list->SORTRULE(a->GetValue(column), b->GetValue(column));
}

MYLISTVIEW& MYLISTVIEW::AUTOSIZE() {
    for (int n = 1; n <= ColumnCount(); ++n)
        if (auto* column = dynamic_cast<MYLISTVIEWCOLUMN*>(GetColumn(n))) column->AUTOSIZE();
    return *this;
}

long MYLISTVIEW::DISPATCH(const gui::Event& e) {
    gui::MENU* menu = ContextMenu();
    const int id = static_cast<int>(e.LoWord());
    // A command of another menu is no business of the owner's.
    if (e.message == gui::WM_COMMAND && e.HiWord() == 0 && e.lParam == 0 && menu && menu->HasItem(id)) {
        if (gui::WINDOW* owner = Owner())
            if (const gui::HYPERLABEL* label = menu->ItemLabel(id)) owner->DispatchEvent(label->Name());
        return 1;
    }
    return OwnDispatch(e);
}

}  // namespace dealers
