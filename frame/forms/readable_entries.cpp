/*
 * Stops at the first visible, writable entry that does not read as a value, reports it and leaves
 * the clerk there.
 */
#include "frame/forms/readable_entries.h"

#include "frame/msgbox.h"

#include "gui/controls.h"
#include "gui/window.h"

#include <QLineEdit>

namespace forms {

bool EntriesReadable(gui::WINDOW& window) {
    for (const auto& control : window.Controls()) {
        auto* edit = dynamic_cast<gui::SINGLELINEEDIT*>(control.get());
        // The cast gives null for other kinds of control, so those are passed over too.
        if (!edit || edit->Readable() || edit->IsReadOnly() || !edit->IsVisible()) continue;
        const bool number = edit->FieldSpec() && edit->FieldSpec()->ValType() == 'N';
        frame::MYERRORBOX(number ? "That is not a valid number." : "That is not a valid date.");
        edit->SetFocus();
        edit->Edit()->selectAll();
        return false;
    }
    return true;
}

}  // namespace forms
