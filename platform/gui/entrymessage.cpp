/*
 * Gives an entry field one small tip label and keeps no table of them: the label is a child of the
 * field and is found again by its object name. Showing a message makes the label or reuses the one
 * found, then sets its text, size and place in that order. Hiding, typing and the timer each end
 * in deleteLater, so the label itself goes once control is back in the event loop.
 */
#include "gui/entrymessage.h"

#include "gui/boxshape.h"
#include "gui/placereport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace gui {
namespace {

const char* const kName = "ENTRYMESSAGE";

QLabel* MessageOf(const QLineEdit* edit) {
    for (QObject* child : edit->children())
        if (auto* label = qobject_cast<QLabel*>(child); label && label->objectName() == QLatin1String(kName))
            return label;
    return nullptr;
}

}  // namespace

void ShowEntryMessage(QLineEdit* edit, const QString& text) {
    QLabel* label = MessageOf(edit);
    if (!label) {
        // A child of the field: it goes with it.
        label = new QLabel(edit, Qt::ToolTip | Qt::FramelessWindowHint);
        label->setObjectName(QString::fromLatin1(kName));
        label->setForegroundRole(QPalette::ToolTipText);
        label->setBackgroundRole(QPalette::ToolTipBase);
        label->setAutoFillBackground(true);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMargin(3);
        QPointer<QLabel> guard = label;
        const auto close = [guard] {
            if (guard) guard->deleteLater();
        };
        // textEdited comes from the user's typing, not from setText, so the program's own change
        // of the field leaves the message up. With the label as context, this connection and the
        // timer end when it does.
        QObject::connect(edit, &QLineEdit::textEdited, label, close);
        QTimer::singleShot(EntryMessageSeconds * 1000, label, close);
    }
    label->setText(text);
    label->setWindowTitle(text);
    // Sized before it is placed, as the label's height decides the side below.
    label->adjustSize();
    // Under the field, else above it where the screen ends below it; the
    // whole of it on the screen.
    QPoint at = edit->mapToGlobal(QPoint(0, edit->height() + 2));
    const QScreen* screen = edit->screen();
    if (screen) {
        // bottom() is the last row inside, hence + 1: with rows 0 to 1039, a label 20 high at y
        // 1020 ends at 1040 and still fits.
        if (at.y() + label->height() > screen->availableGeometry().bottom() + 1)
            at = edit->mapToGlobal(QPoint(0, -label->height() - 2));
        at = KeptOnScreen(*label, at, *screen);
    }
    label->move(at);
    label->show();
    if (screen) ReportPlace(QStringLiteral("tip"), text, QRect(at, label->size()), screen->availableGeometry());
}

void HideEntryMessage(QLineEdit* edit) {
    if (QLabel* label = MessageOf(edit)) {
        label->hide();
        label->deleteLater();
    }
}

QString EntryMessage(const QLineEdit* edit) {
    const QLabel* label = MessageOf(edit);
    // A label hidden but not yet deleted counts as no message.
    return label && label->isVisible() ? label->text() : QString();
}

}  // namespace gui
