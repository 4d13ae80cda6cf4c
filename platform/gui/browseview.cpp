#include "gui/browseview.h"

#include "gui/databrowser.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace gui {
namespace {
constexpr int kBarSteps = 1000;  // the table's scroll bar runs from 0 to this
}

BrowseView::BrowseView(DATABROWSER* browser, QWidget* parent)
    : QTableView(parent), b_(browser), bar_(new QScrollBar(Qt::Vertical, this)) {
    bar_->setRange(0, kBarSteps);
    bar_->setPageStep(kBarSteps / 10);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    QObject::connect(bar_, &QAbstractSlider::actionTriggered, this, [this](int action) { BarAction(action); });
}

int BrowseView::RowsShown() const {
    const int row = std::max(verticalHeader()->defaultSectionSize(), 1);
    return viewport()->height() / row + 1;
}

void BrowseView::ShowPosition(bool whole, double position) {
    const Qt::ScrollBarPolicy own = whole ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != own) setVerticalScrollBarPolicy(own);
    if (bar_->isHidden() != whole) {
        bar_->setVisible(!whole);
        updateGeometries();
    }
    // Not while the clerk drags the slider: it follows the mouse.
    if (!whole && !bar_->isSliderDown()) {
        const QSignalBlocker quiet(bar_);
        bar_->setValue(int(std::lround(std::clamp(position, 0.0, 1.0) * kBarSteps)));
    }
}

void BrowseView::Step(int rows) {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || rows == 0) return;
    const int target = current.row() + rows;
    const bool held = target >= 0 && target < model()->rowCount();
    if (!b_) {
        if (held) setCurrentIndex(model()->index(target, current.column()));
        return;
    }
    const int row = held && b_->RowAsShown(target) ? target : b_->MoveBy(rows);
    if (row >= 0) setCurrentIndex(model()->index(row, current.column()));
}

void BrowseView::DropEditor() {
    if (state() == EditingState) reset();
}

void BrowseView::BarAction(int action) {
    if (!b_) return;
    const int page = std::max(RowsShown() - 1, 1);
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: Step(1); break;
    case QAbstractSlider::SliderSingleStepSub: Step(-1); break;
    case QAbstractSlider::SliderPageStepAdd: Step(page); break;
    case QAbstractSlider::SliderPageStepSub: Step(-page); break;
    case QAbstractSlider::SliderToMinimum: b_->MoveToEnd(false); break;
    case QAbstractSlider::SliderToMaximum: b_->MoveToEnd(true); break;
    case QAbstractSlider::SliderMove: b_->MoveToPosition(double(bar_->sliderPosition()) / kBarSteps); break;
    default: break;
    }
}

QModelIndex BrowseView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (!b_) return QTableView::moveCursor(action, modifiers);
    if ((action == MoveHome || action == MoveEnd) && (modifiers & Qt::ControlModifier)) {
        // The table's first or last row, as the table holds it now.
        b_->MoveToEnd(action == MoveEnd);
        return QTableView::moveCursor(action, modifiers);
    }
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!current.isValid()) return next;
    const int page = std::max(RowsShown() - 1, 1);
    int rows = 0;
    switch (action) {
    case MoveDown: rows = 1; break;
    case MoveUp: rows = -1; break;
    case MovePageDown: rows = page; break;
    case MovePageUp: rows = -page; break;
    default: return next;
    }
    // Onto a row read, when it is still as the grid shows it; else (at the
    // end of the rows read, or onto a row deleted or changed elsewhere) the
    // browser moves through the table and reads the rows there again.
    if (next.row() != current.row() && b_->RowAsShown(next.row())) return next;
    const int row = b_->MoveBy(rows);
    return row >= 0 ? model()->index(row, next.column()) : next;
}

void BrowseView::wheelEvent(QWheelEvent* e) {
    if (bar_->isHidden()) return QTableView::wheelEvent(e);
    const int notches = e->angleDelta().y() / 120;
    Step(-notches * QApplication::wheelScrollLines());
    e->accept();
}

void BrowseView::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    // A taller grid than the rows read: read as many as it shows.
    if (b_ && !bar_->isHidden() && RowsShown() > model()->rowCount()) b_->Refresh();
}

// The table's scroll bar takes the place of the view's own at the right of
// the viewport; the header above stays as wide as the viewport.
void BrowseView::updateGeometries() {
    if (placing_) return;
    placing_ = true;
    QTableView::updateGeometries();
    if (!bar_->isHidden()) {
        const QMargins m = viewportMargins();
        const int width = bar_->sizeHint().width();
        if (m.right() != width) setViewportMargins(m.left(), m.top(), width, m.bottom());
        const QRect v = viewport()->geometry();
        bar_->setGeometry(v.right() + 1, v.top(), width, v.height());
        if (!horizontalHeader()->isHidden())
            horizontalHeader()->setGeometry(v.left(), v.top() - m.top(), v.width(), m.top());
    }
    placing_ = false;
}

}  // namespace gui
