#include "gui/databrowser.h"

#include "gui/cp1252.h"
#include "gui/datawindow.h"
#include "gui/entryfield.h"
#include "gui/fieldvalue.h"
#include "gui/fieldwrite.h"

#include "rdd/dbserver.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace gui {

DATACOLUMN::DATACOLUMN(std::shared_ptr<rdd::FIELDSPEC> spec) : spec_(std::move(spec)) {
    if (spec_) caption_ = spec_->Caption();
}

std::string DATACOLUMN::FieldName() const {
    if (labelSet_ && !label_.Name().empty()) return label_.Name();
    return spec_ ? spec_->Name() : std::string();
}

// The rows as they were read at the last refresh: record numbers and values.
class BrowserModel : public QAbstractTableModel {
public:
    explicit BrowserModel(DATABROWSER* b) : QAbstractTableModel(b->Handle()), b_(b) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : b_->ColumnCount(); }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            if (role == Qt::BackgroundRole && i.isValid() && Column(i)->Background())
                return QBrush(Column(i)->Background()->Color().ToQt());
            if (role == Qt::TextAlignmentRole && i.isValid() && Column(i)->FieldSpec() &&
                Column(i)->FieldSpec()->ValType() == 'N')
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        const rt::Value& v = values_[size_t(i.row())][size_t(i.column())];
        std::string text = ShowValue(v, Column(i)->FieldSpec().get());
        return ToQt(role == Qt::EditRole ? rt::RTrim(text) : text);
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < b_->ColumnCount())
            return ToQt(b_->Columns()[size_t(section)]->Caption());
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        rdd::DBSERVER* s = b_->Window()->Server();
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
        if (values_[size_t(i.row())][size_t(i.column())].IsNil() && rt::Trim(text).empty()) return true;
        if (PictureMakesCapitals(col->Picture())) text = FromQt(ToQt(text).toUpper());
        auto parsed = ParseValue(text, col->FieldSpec().get());
        if (!parsed) {
            b_->Window()->BrowserWriteRefused(field, true);
            return false;
        }
        if (!b_->Window()->BrowserAccepts(field, *parsed)) return false;
        b_->refusal_.clear();
        if (!s || !s->GoTo(rows_[size_t(i.row())]) || !WriteField(*s, field, *parsed, &b_->refusal_)) {
            b_->Window()->BrowserWriteRefused(field, false);
            if (s) Reread(i.row());
            return false;
        }
        Reread(i.row());
        return true;
    }

    void Load() {
        beginResetModel();
        rows_.clear();
        values_.clear();
        rdd::DBSERVER* s = b_->Window()->Server();
        if (s && s->Used()) {
            for (bool more = s->GoTop(); !s->Eof(); more = s->SkipNext()) {
                rows_.push_back(s->RecNo());
                values_.push_back(ReadRow(*s));
                if (!more) break;
            }
        }
        endResetModel();
    }

    int RowOf(long recno) const {
        for (size_t r = 0; r < rows_.size(); ++r)
            if (rows_[r] == recno) return int(r);
        return -1;
    }
    long RecordOf(int row) const { return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)] : 0; }

private:
    const DATACOLUMN* Column(const QModelIndex& i) const { return b_->Columns()[size_t(i.column())].get(); }

    // A number whose stored bytes are blank, never written, is kept as no
    // value and shows as an empty cell; a stored 0 shows as 0.
    std::vector<rt::Value> ReadRow(rdd::DBSERVER& s) const {
        std::vector<rt::Value> row;
        for (const auto& c : b_->Columns()) {
            const std::string field = c->FieldName();
            rt::Value v = s.FieldGet(field);
            if (v.IsNumber() && v.AsNumber() == 0 && s.FieldBlank(field)) v = rt::Value();
            row.push_back(std::move(v));
        }
        return row;
    }

    void Reread(int row) {
        values_[size_t(row)] = ReadRow(*b_->Window()->Server());
        emit dataChanged(index(row, 0), index(row, columnCount({}) - 1));
    }

    DATABROWSER* b_;
    std::vector<long> rows_;
    std::vector<std::vector<rt::Value>> values_;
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
    : CONTROL(owner, 0, POINT{}, DIMENSION{100, 100}, new QTableView(owner->Form())), window_(owner) {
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
                         if (s && current.isValid()) s->GoTo(model_->RecordOf(current.row()));
                     });
}

DATABROWSER::~DATABROWSER() = default;

QTableView* DATABROWSER::View() const { return static_cast<QTableView*>(Handle()); }

void DATABROWSER::AddColumn(DATACOLUMN* column) {
    columns_.emplace_back(column);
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

void DATABROWSER::Refresh() {
    rdd::DBSERVER* s = window_->Server();
    const long keep = s && s->Used() && !s->Eof() ? s->RecNo() : 0;
    const int oldRow = CurrentRow();
    model_->Load();
    ApplyColumnWidths();
    int row = model_->RowOf(keep);
    if (row < 0 && RowCount() > 0) row = std::min(std::max(oldRow, 0), RowCount() - 1);
    if (row >= 0) {
        SetCurrentRow(row);
        if (s) s->GoTo(model_->RecordOf(row));
    } else if (s && s->Used()) {
        s->GoBottom();
        s->SkipNext();  // no row: the server stands past the end
    }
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
