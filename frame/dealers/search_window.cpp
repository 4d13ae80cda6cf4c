#include "frame/dealers/search_window.h"

#include "gui/resource.h"
#include "tables/name.h"

#include <cstdlib>

namespace dealers {

void MYLISTVIEWCOLUMN::AUTOSIZE() {
    gui::DATALISTVIEW* list = Owner();
    if (!list) return;
    const int position = list->ColumnPosition(Name());
    if (position < 0) return;
    list->SetColumnWidth(position, gui::LVSCW_AUTOSIZE);
    const int content = list->ColumnWidth(position);
    list->SetColumnWidth(position, gui::LVSCW_AUTOSIZE_USEHEADER);
    const int header = list->ColumnWidth(position);
    list->SetColumnWidth(position, std::max(content, header));
}

void MYDATALISTVIEW::AUTOSIZE() {
    for (int n = 1; n <= ColumnCount(); ++n)
        if (auto* column = dynamic_cast<MYLISTVIEWCOLUMN*>(GetColumn(n))) column->AUTOSIZE();
}

long MYDATALISTVIEW::DISPATCH(const gui::Event& e) {
    const bool enter = e.LoWord() == gui::VK_RETURN, escape = e.LoWord() == gui::VK_ESCAPE;
    if (e.message == gui::WM_KEYDOWN && (enter || escape)) return 0;  // the dialog acts on the key-up
    if (e.message == gui::WM_LBUTTONDBLCLK) {
        if (gui::WINDOW* owner = Owner()) owner->CallMethod("LISTVIEWMOUSEBUTTONDOUBLECLICK");
        return 1;
    }
    if (e.message != gui::WM_KEYUP || !(enter || escape)) return 1;
    gui::WINDOW* owner = Owner();
    if (!owner) return 0;
    if (enter) {
        owner->CallMethod("LISTVIEWSELECTIONCHANGED");
    } else {
        if (gui::WINDOW* top = owner->OwnerWindow()) top->CallMethod("RESTOREBUTTONS");
        if (auto* dialog = dynamic_cast<gui::DIALOGWINDOW*>(owner)) dialog->EndDialog();
    }
    return 0;
}

// The window's code finishes with POSTINIT in the class that is created.
SEARCHWINDOW::SEARCHWINDOW(QObject* owner) : DIALOGWINDOW(owner, true) {
    SetName("SEARCHWINDOW");
    PREINIT();
    Create("SearchWindow");
    Caption("Search Window");
    HyperLabel(gui::HYPERLABEL("SEARCHWINDOW", "Search Window"));
    EnterMovesToNextField(true);
    RegisterMethod("LISTVIEWMOUSEBUTTONDOUBLECLICK", [this] { LISTVIEWMOUSEBUTTONDOUBLECLICK(); });
    RegisterMethod("LISTVIEWSELECTIONCHANGED", [this] { LISTVIEWSELECTIONCHANGED(); });
}

gui::CONTROL* SEARCHWINDOW::CreateControl(const gui::TemplateItem& item) {
    if (item.kind != gui::ControlKind::ListView) return DIALOGWINDOW::CreateControl(item);
    list_ = new MYDATALISTVIEW(this, item);
    return list_;
}

void SEARCHWINDOW::LISTVIEWMOUSEBUTTONDOUBLECLICK() { LISTVIEWSELECTIONCHANGED(); }

SEARCHDEALER::SEARCHDEALER(QObject* owner) : SEARCHWINDOW(owner) {
    SetName("SEARCHDEALER");
    POSTINIT();
}

void SEARCHDEALER::POSTINIT() {
    // A dealer table that does not open gives an empty list, which Escape
    // or Enter leaves without a choice.
    // The columns first, so that the table is read once, when it is given.
    List()->DeleteAllColumns();
    List()->AddColumn(new MYLISTVIEWCOLUMN(10, "ID_NO", "ID Number"));
    List()->AddColumn(new MYLISTVIEWCOLUMN(40, "NAME", "Dealer Name"));
    List()->Server(std::make_shared<tables::NAME>(rt::Value(), rt::Value(true), rt::Value(true)));
    List()->AUTOSIZE();
    // The first dealer is current, so that Down, Up and Enter work at once.
    List()->SelectItem(0);
    List()->SetFocus();
}

void SEARCHDEALER::LISTVIEWSELECTIONCHANGED() {
    if (auto row = List()->GetSelectedItem()) {
        number_ = std::atol(rt::Trim(row->GetText("ID_NO")).c_str());
        name_ = row->GetText("NAME");
    }
    EndDialog();
}

}  // namespace dealers
