// The edit menu of a numeric or time field that has no context menu of its
// own. The line edit's stock menu would cut, paste, delete and undo behind
// the numeric engine's back, so that a pasted "1,234.5x" stood in the field
// as it came (or any text in a "99:99" time); this menu offers the same
// commands and runs each as its key does: Ctrl+X, Ctrl+C, Ctrl+V (the paste
// typed through the engine), Ctrl+Z, the Delete key and select-all.
#include "controls/rightsle.h"

#include "gui/messages.h"
#include "gui/resource.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace controls {

void RIGHTSLE::ShowEditMenu() {
    QLineEdit* edit = Edit();
    QPointer<QLineEdit> alive = edit;
    const bool selected = edit->hasSelectedText();
    const bool writable = !edit->isReadOnly();
    QMenu menu(edit);
    auto add = [&](const char* caption, QKeySequence::StandardKey key, bool enabled, auto run) {
        QString text = QString::fromUtf8(caption);
        if (key != QKeySequence::UnknownKey)
            text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* a = menu.addAction(text);
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, &menu, [alive, run] {
            if (alive) run();
        });
    };
    add("&Undo", QKeySequence::Undo, writable && edit->isUndoAvailable(), [this] { Clipboard('Z'); });
    menu.addSeparator();
    add("Cu&t", QKeySequence::Cut, writable && selected, [this] { Clipboard('X'); });
    add("&Copy", QKeySequence::Copy, selected, [this] { Clipboard('C'); });
    add("&Paste", QKeySequence::Paste, writable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { Clipboard('V'); });
    add("Delete", QKeySequence::UnknownKey, writable && selected, [edit] {
        gui::PostMessage(edit, gui::EM_SETSEL, uint64_t(edit->selectionStart()), edit->selectionEnd());
        gui::PostMessage(edit, gui::WM_KEYDOWN, gui::VK_DELETE);
    });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, !edit->text().isEmpty(), [edit] { edit->selectAll(); });
    menu.exec(QCursor::pos());
}

}  // namespace controls
