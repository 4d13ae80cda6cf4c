#include "frame/forms/browse_form.h"

#include "frame/forms/table_open.h"
#include "frame/mainmenu.h"
#include "frame/msgbox.h"

#include "gui/controls.h"
#include "gui/databrowser.h"
#include "gui/fieldwrite.h"
#include "gui/registry.h"
#include "tables/registry.h"

#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <string>
#include <string_view>

namespace forms {

namespace {
constexpr const char* kRowChangedNotDeleted =
    "This row was changed or deleted elsewhere after the list showed it, so it was not deleted. "
    "The list now shows the rows as they are saved.";
}  // namespace

BrowseWindowBase::BrowseWindowBase(gui::DATAWINDOW& window, const BrowseForm& form) : window_(window), form_(form) {}

void BrowseWindowBase::BuildBrowser() {
    auto* browser = new gui::DATABROWSER(&window_);
    window_.Browser(browser);
    for (const Column& c : form_.columns) {
        const std::string specClass = *c.fieldSpec ? c.fieldSpec : std::string(form_.tableClass) + "_" + c.field;
        auto* column = new gui::DATACOLUMN(std::shared_ptr<rdd::FIELDSPEC>(tables::MakeFieldSpec(specClass)));
        column->Width(c.width);
        // The cells are typed under the field spec's picture, which holds
        // the whole field; of the form control of the same field only the
        // hyperlabel is taken over (its picture is the form's own).
        if (column->FieldSpec()) column->Picture(column->FieldSpec()->Picture());
        if (gui::CONTROL* control = window_.Control(c.field)) column->HyperLabel(control->HyperLabel());
        else column->HyperLabel(gui::HYPERLABEL(c.field));
        column->Caption(c.caption);
        if (c.background) column->Background(gui::BRUSH(*c.background));
        browser->AddColumn(column);
    }
    window_.ViewAs(gui::DATAWINDOW::ViewMode::Browse);
    WidenToColumns(*browser);
}

void BrowseWindowBase::WidenToColumns(gui::DATABROWSER& browser) {
    QTableView* view = browser.View();
    QWidget* frame = window_.Handle();
    if (!frame) return;
    int needed = view->verticalHeader()->width() + 2 * view->frameWidth() +
                 view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int i = 0; i < browser.ColumnCount(); ++i)
        if (!view->isColumnHidden(i)) needed += view->columnWidth(i);
    view->setMinimumWidth(needed);
    // The layouts between the grid and the frame still hold the sizes of
    // before: have each measure again, so that a child window of the shell
    // grows as a top-level one does.
    for (QWidget* w = view; w && w != frame; w = w->parentWidget()) {
        w->updateGeometry();
        if (w->layout()) w->layout()->activate();
    }
    if (frame->layout()) frame->layout()->activate();
    frame->resize(frame->sizeHint().expandedTo(frame->minimumSizeHint()).expandedTo(frame->size()));
}

long BrowseWindowBase::DispatchDeleteRow(const gui::Event& e) {
    if (e.message != gui::WM_COMMAND || e.HiWord() != 1 || e.LoWord() != kDeleteRowCommand) return -1;
    DELETEROW();
    return 0;
}

void BrowseWindowBase::DELETEROW() {
    gui::DATABROWSER* browser = window_.Browser();
    rdd::DBSERVER* table = window_.Server();
    if (!browser || !table || browser->RowCount() == 0 || table->Eof()) return;
    const rdd::RowImage* shown = browser->ShownImage(browser->CurrentRow());
    if (!shown) return;
    // Only the row the grid shows, while it still holds all that was read of it.
    switch (gui::DeleteShownRow(*table, *shown)) {
    case gui::RowWrite::Written: break;
    case gui::RowWrite::Refused: frame::MYINFOBOX(StatusText(*table)); break;
    case gui::RowWrite::RowChanged:
        // The list shows the rows as saved before the box says so.
        window_.Refresh();
        frame::MYERRORBOX(kRowChangedNotDeleted);
        return;
    }
    window_.Refresh();
}

void BrowseWindowBase::ReportRefusedWrite(std::string_view field, gui::DATAWINDOW::CellRefusal why) {
    using Why = gui::DATAWINDOW::CellRefusal;
    std::string text;
    // A row changed elsewhere is an error too: the clerk's entry is gone.
    const bool error = why != Why::TableRefused;
    if (why == Why::NotAValue) {
        const rdd::DBSERVER* table = window_.Server();
        const int pos = table ? table->FieldPos(field) : 0;
        const char type = pos > 0 ? table->Fields()[size_t(pos - 1)].type : 'C';
        text = type == 'N' ? "That is not a valid number." : type == 'D' ? "That is not a valid date." : "That is not a valid entry.";
    } else {
        text = window_.Browser() ? window_.Browser()->WriteRefusal() : std::string();
        if (text.empty()) text = "The change could not be saved.";
    }
    TellAfterCellEdit(text, error);
}

bool BrowseWindowBase::CellAccepted(std::string_view field, const rt::Value& value) {
    for (const Column& c : form_.columns) {
        if (!c.refuse || !rt::EqualsNoCase(c.field, field)) continue;
        const std::string why = c.refuse(value);
        if (why.empty()) return true;
        TellAfterCellEdit(why, true);
        return false;
    }
    return true;
}

void BrowseWindowBase::TellAfterCellEdit(const std::string& text, bool error) {
    // A box opened while the grid is still ending the cell edit would take
    // the focus from the editor and have it commit again.
    QPointer<QObject> alive(&window_);
    QTimer::singleShot(0, &window_, [alive, text, error] {
        if (!alive) return;
        if (error) frame::MYERRORBOX(text);
        else frame::MYINFOBOX(text);
    });
}

template <class Frame>
BrowseWindowOf<Frame>::BrowseWindowOf(QObject* owner, const BrowseForm& form, std::shared_ptr<rdd::DBSERVER> table,
                                      bool postInit)
    : Frame(owner), BrowseWindowBase(static_cast<gui::DATAWINDOW&>(*this), form) {
    this->SetName(form.className);
    this->PREINIT();
    this->Create(form.templateName);
    this->Caption(form.caption);
    this->HyperLabel(gui::HYPERLABEL(form.className, form.caption));
    this->EnterMovesToNextField(form.enterMovesToNextField);
    for (const Tint& t : form.backgrounds)
        if (gui::CONTROL* control = this->Control(t.control)) control->Background(gui::BRUSH(t.color));
    if (!table) table = tables::MakeTable(form.tableClass);
    this->Use(std::move(table));
    BuildBrowser();
    if (postInit) POSTINIT();
}

template <class Frame>
void BrowseWindowOf<Frame>::POSTINIT() {
    this->Accelerator(std::make_shared<frame::EDIT_ACCELERATOR>());
}

template <class Frame>
long BrowseWindowOf<Frame>::DISPATCH(const gui::Event& event) {
    const long handled = DispatchDeleteRow(event);
    return handled >= 0 ? handled : Frame::DISPATCH(event);
}

template class BrowseWindowOf<gui::DATAWINDOW>;
template class BrowseWindowOf<gui::DATADIALOG>;

BrowseRegistration::BrowseRegistration(const BrowseForm& form, bool dialog) {
    const BrowseForm* f = &form;
    if (dialog)
        gui::RegisterWindowClass(form.className,
                                 [f](gui::WINDOW* owner) -> gui::WINDOW* { return new BROWSEDIALOG(owner, *f); });
    else
        gui::RegisterWindowClass(form.className,
                                 [f](gui::WINDOW* owner) -> gui::WINDOW* { return new BROWSEWINDOW(owner, *f); });
}

}  // namespace forms
