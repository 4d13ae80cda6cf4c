#include "gui/databrowser.h"

#include "gui/browseview.h"
#include "gui/cp1252.h"
#include "gui/datawindow.h"
#include "gui/entryfield.h"
#include "gui/fieldvalue.h"
#include "gui/fieldwrite.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>

namespace gui {

DATACOLUMN::DATACOLUMN(std::shared_ptr<rdd::FIELDSPEC> spec) : spec_(std::move(spec)) {
    if (spec_) caption_ = spec_->Caption();
}

std::string DATACOLUMN::FieldName() const {
    if (labelSet_ && !label_.Name().empty()) return label_.Name();
    return spec_ ? spec_->Name() : std::string();
}

namespace {

// Rows read however few the grid shows (before it is laid out, say).
constexpr int kMinimumRows = 16;

bool Hidden(const rdd::DBSERVER& s) { return s.Deleted() && rt::settings().deleted; }

// What a clerk is told of a cell typed into a row that is no longer the
// row the grid showed.
constexpr const char* kRowChanged =
    "This row was changed or deleted elsewhere after the list showed it, so your entry was not saved. "
    "The list now shows the rows as they are saved.";

// A number whose stored bytes are blank, never written, is kept as no
// value and shows as an empty cell; a stored 0 shows as 0.
rt::Value ReadField(const rdd::DBSERVER& s, const std::string& field) {
    rt::Value v = s.FieldGet(field);
    if (v.IsNumber() && v.AsNumber() == 0 && s.FieldBlank(field)) v = rt::Value();
    return v;
}

}  // namespace

// A row as the grid read it: its values, one per column, and its image,
// by which the table tells whether the row is still the row shown (not
// deleted, packed away, given another key or changed in any field
// elsewhere since).
struct ShownRow {
    rdd::RowImage image;
    std::vector<rt::Value> values;
};

// The rows read: record numbers and values, in the server's order.
class BrowserModel : public QAbstractTableModel {
public:
    explicit BrowserModel(DATABROWSER* b) : QAbstractTableModel(b->Handle()), b_(b) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() || !b_ ? 0 : int(rows_.size()); }
    void Forget() {
        beginResetModel();
        b_ = nullptr;
        rows_.clear();
        endResetModel();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() || !b_ ? 0 : b_->ColumnCount(); }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            if (role == Qt::BackgroundRole && i.isValid() && Column(i)->Background())
                return QBrush(Column(i)->Background()->Color().ToQt());
            if (role == Qt::TextAlignmentRole && i.isValid() && Column(i)->FieldSpec() &&
                Column(i)->FieldSpec()->ValType() == 'N')
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        const auto& row = rows_[size_t(i.row())].values;
        if (size_t(i.column()) >= row.size()) return {};  // a column added, not read yet
        const rt::Value& v = row[size_t(i.column())];
        std::string text = ShowValue(v, Column(i)->FieldSpec().get());
        return ToQt(role == Qt::EditRole ? rt::RTrim(text) : text);
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (b_ && o == Qt::Horizontal && role == Qt::DisplayRole && section < b_->ColumnCount())
            return ToQt(b_->Columns()[size_t(section)]->Caption());
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        rdd::DBSERVER* s = b_ ? b_->Window()->Server() : nullptr;
        if (s && !s->ReadOnly()) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& i, const QVariant& value, int role) override {
        if (!i.isValid() || role != Qt::EditRole) return false;
        rdd::DBSERVER* s = b_->Window()->Server();
        const DATACOLUMN* col = Column(i);
        const std::string field = col->FieldName();
        std::string text = FromQt(value.toString());
        // A number never written that is left without a key typed stays
        // unwritten, rather than becoming a stored 0.
        const auto& row = rows_[size_t(i.row())].values;
        if (size_t(i.column()) < row.size() && row[size_t(i.column())].IsNil() && rt::Trim(text).empty()) return true;
        if (PictureMakesCapitals(col->Picture())) text = FromQt(ToQt(text).toUpper());
        auto parsed = ParseValue(text, col->FieldSpec().get());
        if (!parsed) {
            b_->Window()->BrowserWriteRefused(field, DATAWINDOW::CellRefusal::NotAValue);
            return false;
        }
        if (!b_->Window()->BrowserAccepts(field, *parsed)) return false;
        b_->refusal_.clear();
        const RowWrite written = s ? WriteShownField(*s, rows_[size_t(i.row())].image, field, *parsed, &b_->refusal_)
                                   : RowWrite::Refused;
        if (written == RowWrite::RowChanged) {
            // Nothing is written. Once the cell edit has ended, the grid
            // shows the rows as they are now.
            b_->refusal_ = kRowChanged;
            QTimer::singleShot(0, b_->Context(), [b = b_] { b->Window()->Refresh(); });
            b_->Window()->BrowserWriteRefused(field, DATAWINDOW::CellRefusal::RowChanged);
            return false;
        }
        if (written == RowWrite::Refused) {
            b_->Window()->BrowserWriteRefused(field, DATAWINDOW::CellRefusal::TableRefused);
            if (s) Reread(i.row());
            return false;
        }
        Reread(i.row());
        return true;
    }

    // Shows these rows in place of those read before. The grid is not reset,
    // so that its columns keep their widths and hidden ones stay hidden.
    void Show(std::deque<ShownRow> rows) {
        const int before = int(rows_.size()), now = int(rows.size());
        auto take = [&] { rows_.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end())); };
        if (now < before) {
            beginRemoveRows({}, now, before - 1);
            take();
            endRemoveRows();
        } else if (now > before) {
            beginInsertRows({}, before, now - 1);
            take();
            endInsertRows();
        } else {
            take();
        }
        if (now > 0 && columnCount({}) > 0) emit dataChanged(index(0, 0), index(now - 1, columnCount({}) - 1));
    }

    void AddColumn(DATACOLUMN* column) {
        const int n = b_->ColumnCount();
        beginInsertColumns({}, n, n);
        b_->columns_.emplace_back(column);
        endInsertColumns();
    }

    // The server's current row as the grid shows it.
    ShownRow ReadRow(const rdd::DBSERVER& s) const {
        ShownRow row{s.Image(), {}};
        for (const auto& c : b_->Columns()) row.values.push_back(ReadField(s, c->FieldName()));
        return row;
    }
    // The row at grid row `row` read again is still the row shown; the
    // server stands on its record then.
    bool StillShown(int row, rdd::DBSERVER& s) const {
        return row >= 0 && size_t(row) < rows_.size() && s.StillHolds(rows_[size_t(row)].image);
    }

    int RowOf(long recno) const {
        for (size_t r = 0; r < rows_.size(); ++r)
            if (rows_[r].image.recno == recno) return int(r);
        return -1;
    }
    // The grid's row of record `committed` stands on, as `committed` holds
    // it; the cell being edited keeps its editor's text.
    void TakeSaved(const rdd::DBSERVER& committed, const QModelIndex& editing) {
        const int row = RowOf(committed.RecNo());
        if (row < 0) return;
        rows_[size_t(row)] = ReadRow(committed);
        const int last = columnCount({}) - 1, skip = editing.row() == row ? editing.column() : -1;
        // A change over the editor's cell would set its text again.
        if (skip != 0) emit dataChanged(index(row, 0), index(row, skip < 0 ? last : skip - 1));
        if (skip >= 0 && skip < last) emit dataChanged(index(row, skip + 1), index(row, last));
    }
    const rdd::RowImage* ImageOf(int row) const {
        return row >= 0 && size_t(row) < rows_.size() ? &rows_[size_t(row)].image : nullptr;
    }
    long RecordOf(int row) const { return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)].image.recno : 0; }

private:
    const DATACOLUMN* Column(const QModelIndex& i) const { return b_->Columns()[size_t(i.column())].get(); }

    void Reread(int row) {
        rows_[size_t(row)] = ReadRow(*b_->Window()->Server());
        emit dataChanged(index(row, 0), index(row, columnCount({}) - 1));
    }

    DATABROWSER* b_;
    std::vector<ShownRow> rows_;
};

namespace {

// A cell editor takes typing as the column's field would; Enter in it moves
// to the next column when the window asks for it.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(DATABROWSER* b, QObject* parent) : QStyledItemDelegate(parent), b_(b) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& i) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, i);
        const DATACOLUMN* column = b_->GetColumn(i.column() + 1);
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && column)
            (new EntryField(edit, false))->Rules(column->Picture(), column->FieldSpec(), 0, false);
        return editor;
    }
    bool eventFilter(QObject* editor, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && b_->Window()->EnterMovesToNextField()) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                auto* w = static_cast<QWidget*>(editor);
                emit commitData(w);
                emit closeEditor(w, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, e);
    }

private:
    DATABROWSER* b_;
};

}  // namespace

DATABROWSER::DATABROWSER(DATAWINDOW* owner)
    : CONTROL(owner, 0, POINT{}, DIMENSION{100, 100}, new BrowseView(this, owner->Form())), window_(owner) {
    QTableView* v = View();
    v->setObjectName(QStringLiteral("DATABROWSER"));
    model_ = new BrowserModel(this);
    v->setModel(model_);
    v->setItemDelegate(new CellDelegate(this, v));
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setFixedWidth(14);
    v->horizontalHeader()->setHighlightSections(false);
    QObject::connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, Context(),
                     [this](const QModelIndex& current) {
                         rdd::DBSERVER* s = window_->Server();
                         if (filling_ || !s || !current.isValid()) return;
                         s->GoTo(model_->RecordOf(current.row()));
                         ShowPosition();
                     });
}

// The grid widget and its rows may outlive the browser (its window's frame
// goes after its controls): they let go of it.
DATABROWSER::~DATABROWSER() {
    if (auto* view = static_cast<BrowseView*>(View())) {
        view->Forget();
        model_->Forget();  // a child of the view
    }
}

QTableView* DATABROWSER::View() const { return static_cast<QTableView*>(Handle()); }

void DATABROWSER::AddColumn(DATACOLUMN* column) {
    model_->AddColumn(column);
    Refresh();
}

DATACOLUMN* DATABROWSER::GetColumn(int n) const {
    return n >= 1 && n <= ColumnCount() ? columns_[size_t(n - 1)].get() : nullptr;
}

void DATABROWSER::ApplyColumnWidths() {
    QTableView* v = View();
    const int ch = v->fontMetrics().averageCharWidth();
    // A date column shows a whole date however few characters it is given.
    const int dateWidth = v->fontMetrics().horizontalAdvance(ToQt(ShowValue(rt::Date::FromYmd(2000, 12, 28), nullptr)));
    for (int i = 0; i < ColumnCount(); ++i) {
        const DATACOLUMN& c = *columns_[size_t(i)];
        const int w = c.Width();
        v->setColumnHidden(i, w <= 0);
        if (w <= 0) continue;
        int pixels = w * ch;
        if (c.FieldSpec() && c.FieldSpec()->ValType() == 'D') pixels = std::max(pixels, dateWidth);
        // Nor is its heading cut.
        pixels = std::max(pixels, v->horizontalHeader()->fontMetrics().horizontalAdvance(ToQt(c.Caption())));
        v->setColumnWidth(i, pixels + 8);
    }
}

int DATABROWSER::Capacity() const { return std::max(kMinimumRows, static_cast<BrowseView*>(View())->RowsShown()); }

void DATABROWSER::ShowPosition() {
    rdd::DBSERVER* s = window_->Server();
    const bool whole = top_ && bottom_;
    static_cast<BrowseView*>(View())->ShowPosition(whole, whole || !s ? 0.0 : s->Position());
}

void DATABROWSER::ShowNone() {
    filling_ = true;
    model_->Show({});
    filling_ = false;
    top_ = bottom_ = true;
    ShowPosition();
    rdd::DBSERVER* s = window_->Server();
    if (s && s->Used()) s->SkipNext();  // no row: the server stands past the end
}

void DATABROWSER::FillAround(int at) {
    rdd::DBSERVER& s = *window_->Server();
    const int capacity = Capacity();
    at = std::clamp(at, 0, capacity - 1);
    s.Skip(0);  // the current row as the file holds it now
    if (s.Eof()) s.GoBottom();  // it could not be read
    if (s.Eof()) return ShowNone();
    const long current = s.RecNo();
    std::deque<ShownRow> shown{model_->ReadRow(s)};
    // Rows after the last read (forward) or before the first; an end of the
    // table met is noted (before the first row the server stays on it, Bof
    // set). With no rows to read, only whether the end is next.
    auto read = [&](bool forward, int rows) {
        bool& end = forward ? bottom_ : top_;
        s.GoTo(forward ? shown.back().image.recno : shown.front().image.recno);
        for (int n = 0; n < std::max(rows, 1); ++n) {
            if (!s.Skip(forward ? 1 : -1) || (forward ? s.Eof() : s.Bof())) {
                end = true;
                return;
            }
            if (n == rows) return;
            if (forward) shown.push_back(model_->ReadRow(s));
            else shown.push_front(model_->ReadRow(s));
        }
    };
    top_ = bottom_ = false;
    read(true, capacity - 1 - at);
    read(false, capacity - int(shown.size()));
    if (int(shown.size()) < capacity && !bottom_) read(true, capacity - int(shown.size()));
    if (!bottom_) read(true, 0);
    if (!top_) read(false, 0);
    filling_ = true;
    // A cell editor open over rows that give way to others would write
    // into the row now under it: it goes, as it would with the rows.
    static_cast<BrowseView*>(View())->DropEditor();
    model_->Show(std::move(shown));
    SetCurrentRow(model_->RowOf(current));
    if (View()->currentIndex().isValid()) View()->scrollTo(View()->currentIndex());
    filling_ = false;
    s.GoTo(current);
    ShowPosition();
}

void DATABROWSER::Refresh() {
    rdd::DBSERVER* s = window_->Server();
    const int oldRow = CurrentRow();
    if (s && s->Used() && !s->Eof() && Hidden(*s)) s->SkipNext();  // the row after one no longer shown
    else if (s && s->Used() && oldRow >= 0 && !s->Eof()) {
        // Where the row stood among the rows read, when it is one of them.
        if (const int row = model_->RowOf(s->RecNo()); row >= 0) {
            ApplyColumnWidths();
            FillAround(row);
            return;
        }
    }
    if (s && s->Used() && s->Eof()) s->GoBottom();
    ApplyColumnWidths();
    if (!s || !s->Used() || s->Eof()) return ShowNone();
    // At first, as many rows before the current one as the grid holds.
    FillAround(oldRow >= 0 ? oldRow : Capacity() - 1);
}

int DATABROWSER::MoveBy(int rows) {
    rdd::DBSERVER* s = window_->Server();
    const int row = CurrentRow();
    if (!s || !s->Used() || row < 0) return row;
    s->GoTo(model_->RecordOf(row));
    s->Skip(rows);
    if (s->Eof()) s->GoBottom();
    if (s->Eof()) return -1;
    FillAround(row + rows);
    return CurrentRow();
}

int DATABROWSER::MoveToEnd(bool last) {
    rdd::DBSERVER* s = window_->Server();
    if (!s || !s->Used()) return -1;
    // Asked of the table each time, even when the rows read reach the end:
    // rows appended or deleted elsewhere since are reached or passed over.
    if (!(last ? s->GoBottom() : s->GoTop())) return CurrentRow();
    if (s->Eof()) {
        ShowNone();
        return -1;
    }
    FillAround(last ? Capacity() - 1 : 0);
    return CurrentRow();
}

int DATABROWSER::MoveToPosition(double fraction) {
    rdd::DBSERVER* s = window_->Server();
    if (!s || !s->Used() || !s->GoPosition(fraction) || s->Eof()) return -1;
    FillAround(int(std::lround(std::clamp(fraction, 0.0, 1.0) * (Capacity() - 1))));
    return CurrentRow();
}

bool DATABROWSER::RowAsShown(int row) {
    rdd::DBSERVER* s = window_->Server();
    if (!s || !s->Used()) return true;  // nothing to read it again from
    return model_->StillShown(row, *s);
}

const rdd::RowImage* DATABROWSER::ShownImage(int row) const { return model_->ImageOf(row); }

bool DATABROWSER::Editing() const {
    QTableView* v = View();
    return v->indexWidget(v->currentIndex()) != nullptr;
}

bool DATABROWSER::ShowSaved() {
    rdd::DBSERVER* s = window_->Server();
    if (Editing() || !s || !s->Used()) return false;
    // The grid's current row is the one to keep, wherever the server stands.
    if (const int row = CurrentRow(); row >= 0) s->GoTo(model_->RecordOf(row));
    Refresh();
    return true;
}

void DATABROWSER::TakeSavedRow(const rdd::DBSERVER& committed) {
    QTableView* v = View();
    const QModelIndex current = v->currentIndex();
    // An editor still holding the cell's value as shown (opened, nothing
    // typed) shows the saved value too.
    QWidget* editor = v->indexWidget(current);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const bool typed = editor && (!line || line->text() != current.data(Qt::EditRole).toString());
    model_->TakeSaved(committed, typed ? current : QModelIndex());
}

void DATABROWSER::CommitEdit() {
    QTableView* v = View();
    if (QWidget* editor = v->indexWidget(v->currentIndex())) emit v->itemDelegate()->commitData(editor);
}

int DATABROWSER::RowCount() const { return model_->rowCount({}); }

int DATABROWSER::CurrentRow() const {
    QModelIndex i = View()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DATABROWSER::SetCurrentRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    int col = View()->currentIndex().isValid() ? View()->currentIndex().column() : 0;
    while (col < ColumnCount() - 1 && View()->isColumnHidden(col)) ++col;
    View()->setCurrentIndex(model_->index(row, col));
}

}  // namespace gui
