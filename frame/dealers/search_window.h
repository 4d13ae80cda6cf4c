#pragma once
// The search list: a modal dialog without a title bar that a list fills.
// MYDATALISTVIEW ends it by keyboard: Enter chooses the selected row (the
// owner's LISTVIEWSELECTIONCHANGED), Escape ends it without a choice (after
// the RESTOREBUTTONS of the owner's owner). SEARCHDEALER lists the dealers.
#include "gui/dialogwindow.h"
#include "gui/listview.h"
#include "gui/resource.h"

#include <string>

namespace dealers {

class MYLISTVIEWCOLUMN : public gui::LISTVIEWCOLUMN {
public:
    using LISTVIEWCOLUMN::LISTVIEWCOLUMN;
    // As wide as the wider of its widest cell and its header.
    void AUTOSIZE();
};

class MYDATALISTVIEW : public gui::DATALISTVIEW {
public:
    using DATALISTVIEW::DATALISTVIEW;
    // Sizes every column (each a MYLISTVIEWCOLUMN) to its content.
    void AUTOSIZE();
    long DISPATCH(const gui::Event& event) override;
};

class SEARCHWINDOW : public gui::DIALOGWINDOW {
public:
    explicit SEARCHWINDOW(QObject* owner);
    MYDATALISTVIEW* List() const { return list_; }
    virtual void LISTVIEWMOUSEBUTTONDOUBLECLICK();
    virtual void LISTVIEWSELECTIONCHANGED() {}
    // The template's list is a MYDATALISTVIEW.
    gui::CONTROL* CreateControl(const gui::TemplateItem& item) override;

private:
    MYDATALISTVIEW* list_ = nullptr;
};

class SEARCHDEALER : public SEARCHWINDOW {
public:
    explicit SEARCHDEALER(QObject* owner);
    // Fills the list from the dealer table (shared, read-only).
    void POSTINIT() override;
    // Takes the selected row, if any, and ends the list.
    void LISTVIEWSELECTIONCHANGED() override;

    // The chosen dealer: 0 and "" until a row is chosen.
    long MID_NO() const { return number_; }
    const std::string& MNAME() const { return name_; }

private:
    long number_ = 0;
    std::string name_;
};

}  // namespace dealers
