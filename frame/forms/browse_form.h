#pragma once
// The browse edit window: every visible row of a table in a grid, one
// column per shown field, cells edited in place (each write goes through
// the table under the row's lock; a refused write reverts the cell and
// says why), and Ctrl+D (command 22103 of EDIT_ACCELERATOR) deleting the
// current row at once, without a question. The window keeps its own table
// object open while it lives. Every edit window of this shape is this one
// class given a BrowseForm.
#include "gui/datadialog.h"
#include "gui/datawindow.h"

#include "gui/graphics.h"
#include "rdd/dbserver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gui {
class DATABROWSER;
}

namespace forms {

// One grid column: the field, its width in characters (0 hides it), its
// heading, the field-spec class it is built on ("" = table + "_" + field),
// a check of a typed value (the message that refuses it, "" to take it),
// and the background colour of its cells where it has one of its own.
struct Column {
    const char* field;
    int width;
    const char* caption;
    const char* fieldSpec = "";
    std::function<std::string(const rt::Value&)> refuse = {};
    std::optional<gui::COLOR> background = {};
};

// A form control drawn on a background colour of its own.
struct Tint {
    const char* control;
    gui::COLOR color;
};

struct BrowseForm {
    const char* className;     // "EDIT_DEALER"
    const char* templateName;  // "Edit_Dealer"
    const char* caption;
    const char* tableClass;    // opened with its defaults when no table is passed
    bool enterMovesToNextField = false;
    std::vector<Column> columns;
    std::vector<Tint> backgrounds;
};

// The command that the accelerator table "EDIT" sends for Ctrl+D.
constexpr int kDeleteRowCommand = 22103;

class BrowseWindowBase {
public:
    BrowseWindowBase(gui::DATAWINDOW& window, const BrowseForm& form);
    virtual ~BrowseWindowBase() = default;

    const BrowseForm& Description() const { return form_; }
    // Marks the current row deleted and refreshes the grid; nothing when
    // the grid shows no row.
    virtual void DELETEROW();

protected:
    // The grid with the description's columns, in the browse view; the
    // window opens wide enough to show every column.
    void BuildBrowser();
    void WidenToColumns(gui::DATABROWSER& browser);
    // 0 when the event is Ctrl+D's command from the accelerator (the row is
    // deleted); -1 when the window's own handling should take it.
    long DispatchDeleteRow(const gui::Event& event);
    // Says, once the cell edit has ended, why a cell kept its value.
    void ReportRefusedWrite(std::string_view field, gui::DATAWINDOW::CellRefusal why);
    // The column's check of a typed value; false when it refuses it (and says why).
    bool CellAccepted(std::string_view field, const rt::Value& value);

private:
    void TellAfterCellEdit(const std::string& text, bool error);
    gui::DATAWINDOW& window_;
    const BrowseForm& form_;
};

template <class Frame>
class BrowseWindowOf : public Frame, public BrowseWindowBase {
public:
    BrowseWindowOf(QObject* owner, const BrowseForm& form, std::shared_ptr<rdd::DBSERVER> table = nullptr,
                   bool postInit = true);
    // Installs the window's EDIT_ACCELERATOR.
    void POSTINIT() override;
    long DISPATCH(const gui::Event& event) override;
    void BrowserWriteRefused(std::string_view field, gui::DATAWINDOW::CellRefusal why) override {
        ReportRefusedWrite(field, why);
    }
    bool BrowserAccepts(std::string_view field, const rt::Value& value) override {
        return CellAccepted(field, value);
    }
};

using BROWSEWINDOW = BrowseWindowOf<gui::DATAWINDOW>;
using BROWSEDIALOG = BrowseWindowOf<gui::DATADIALOG>;

extern template class BrowseWindowOf<gui::DATAWINDOW>;
extern template class BrowseWindowOf<gui::DATADIALOG>;

// Registers a window class that is nothing but its description.
struct BrowseRegistration {
    explicit BrowseRegistration(const BrowseForm& form, bool dialog = false);
};

}  // namespace forms
