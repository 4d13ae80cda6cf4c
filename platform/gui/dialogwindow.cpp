/*
 * Builds and runs the two kinds of template dialog, which share the steps of making a frame,
 * styling it and placing it. DIALOGWINDOW does all of them in Create, while DATADIALOG supplies
 * its frame through MakeFrame and is placed at its first Show. A modal Show then blocks in exec()
 * until EndDialog, which stores the result before it closes the frame.
 */
#include "gui/dialogwindow.h"

#include "gui/datadialog.h"
#include "gui/dialogplace.h"
#include "gui/frames.h"
#include "gui/resource.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace gui {
namespace {

// A dialog frame over its owner's window, with the template's frame style.
DialogFrame* MakeDialogFrame(WINDOW* self, QObject* owner) {
    // An owner that is no WINDOW gives a frame without a parent, which PlaceDialog centres on the
    // primary screen.
    auto* ownerWindow = dynamic_cast<WINDOW*>(owner);
    return new DialogFrame(self, ownerWindow ? DialogParent(ownerWindow) : nullptr);
}

void StyleDialog(DialogFrame* d, const DialogTemplate& t) {
    Qt::WindowFlags f = Qt::Dialog;
    if (!(t.style & WindowStyle::Caption)) f = Qt::Dialog | Qt::FramelessWindowHint;
    else {
        // CustomizeWindowHint turns off the default title bar buttons, so the template's style
        // alone decides which are asked for.
        f |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (t.style & WindowStyle::SysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t.style & WindowStyle::Sizable) f |= Qt::WindowMinMaxButtonsHint;
    }
    d->setWindowFlags(f);
    d->setSizeGripEnabled(false);
}

void PlaceDialog(QWidget* d, const DialogTemplate& t) {
    if (d->layout()) d->adjustSize();  // a form without a layout keeps the template's size
    // The size is fixed only after adjustSize has settled it.
    if (t.style & WindowStyle::Sizable) d->setMinimumSize(0, 0);
    else d->setFixedSize(d->size());
    if (t.style & WindowStyle::Centered || !d->parentWidget()) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            QRect r = d->frameGeometry();
            // In a work area of 1920 by 1040 at 0,0, a 400 by 300 frame lands at 760,370.
            r.moveCenter(s->availableGeometry().center());
            d->move(r.topLeft());
        }
    } else {
        CentreOverParent(d);
    }
}

}  // namespace

DIALOGWINDOW::DIALOGWINDOW(QObject* owner, bool modal) : WINDOW(owner), modal_(modal) {}

void DIALOGWINDOW::Create(std::string_view templateName) {
    const DialogTemplate& t = FindTemplate(templateName);
    DialogFrame* d = MakeDialogFrame(this, Owner());
    StyleDialog(d, t);
    SetFrame(d, d);
    // The controls come before PlaceDialog, which may size the frame to their layout.
    CreateControls(t);
    PlaceDialog(d, t);
}

void DIALOGWINDOW::Show(int state) {
    auto* d = static_cast<QDialog*>(Handle());
    if (!d || IsClosed()) return;
    if (!modal_) {
        WINDOW::Show(state);
        return;
    }
    d->setWindowModality(Qt::ApplicationModal);
    d->exec();
}

void DIALOGWINDOW::EndDialog(int result) {
    result_ = result;
    // Approved before done(), which hides the dialog and ends exec(); a dialog not visible goes
    // straight to FrameClosed.
    ApproveClose();
    auto* d = static_cast<QDialog*>(Handle());
    if (d && d->isVisible()) d->done(result);
    else FrameClosed();
}

DATADIALOG::DATADIALOG(QObject* owner, bool modal) : DATAWINDOW(owner), modal_(modal) {}

QWidget* DATADIALOG::MakeFrame(QWidget* client, const DialogTemplate& t) {
    DialogFrame* d = MakeDialogFrame(this, Owner());
    StyleDialog(d, t);
    auto* layout = new QVBoxLayout(d);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    return d;
}

void DATADIALOG::Show(int state) {
    auto* d = static_cast<QDialog*>(Handle());
    if (!d || IsClosed()) return;
    // Placed once only, so showing it again keeps the position the user gave it.
    if (!placed_ && Template()) PlaceDialog(d, *Template());
    placed_ = true;
    if (!modal_) {
        WINDOW::Show(state);
        return;
    }
    d->setWindowModality(Qt::ApplicationModal);
    d->exec();
}

void DATADIALOG::EndDialog(int result) {
    result_ = result;
    ApproveClose();
    auto* d = static_cast<QDialog*>(Handle());
    if (d && d->isVisible()) d->done(result);
    else FrameClosed();
}

}  // namespace gui
