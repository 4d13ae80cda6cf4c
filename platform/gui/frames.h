/*
 * Ties the closing of a Qt widget to its WINDOW, which may refuse it beforehand. Framed does this
 * in closeEvent for each base; DialogFrame adds done and reject, by which a dialog ends without a
 * close event. The window is held by a QPointer, so a frame that outlives it closes as plain Qt
 * does.
 */
#pragma once
// The frame widgets of the window kinds. Each asks its window before it
// closes (QUERYCLOSE) and tells it once it has closed.
#include "gui/window.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

namespace gui {

template <class Base>
class Framed : public Base {
public:
    explicit Framed(WINDOW* window, QWidget* parent = nullptr) : Base(parent), window_(window) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        if (window_ && !window_->CloseRequested()) {
            e->ignore();
            return;
        }
        Base::closeEvent(e);
        // The base may have ignored the event, and the window may have gone meanwhile, so both are
        // tested again.
        if (e->isAccepted() && window_) window_->FrameClosed();
    }
    QPointer<WINDOW> window_;
};

using ShellFrame = Framed<QMainWindow>;
using ChildFrame = Framed<QMdiSubWindow>;
using TopFrame = Framed<QWidget>;

class DialogFrame : public Framed<QDialog> {
public:
    using Framed<QDialog>::Framed;
    // accept() ends here too, and does so without asking CloseRequested.
    void done(int result) override {
        QDialog::done(result);
        if (window_) window_->FrameClosed();
    }
    void reject() override {
        if (window_ && !window_->CloseRequested()) return;
        QDialog::reject();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Left to QDialog, Escape would reject the dialog, so the window gets it first.
        if (e->key() == Qt::Key_Escape && !e->modifiers() && window_ && window_->EscapePressed()) return;
        QDialog::keyPressEvent(e);
    }
};

}  // namespace gui
