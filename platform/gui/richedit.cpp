/*
 * Wraps a QTextEdit as a control whose value is read as Rich Text Format, through ToRtf, but
 * written as plain text. Both setters end in setPlainText, so assigning replaces the content along
 * with its formatting. Both getters give an empty result when Handle() is null.
 */
#include "gui/richedit.h"

#include "gui/cp1252.h"
#include "gui/resource.h"
#include "gui/rtfwriter.h"
#include "gui/window.h"

#include <QTextEdit>

namespace gui {

RICHEDIT::RICHEDIT(WINDOW* owner, const TemplateItem& item) : CONTROL(owner, item, new QTextEdit(owner->Form())) {
    QTextEdit* e = Edit();
    e->setObjectName(ToQt(item.name.empty() ? "RICHEDIT" : item.name));
    // Pasted text keeps its formatting but never runs as markup of its own.
    e->setAcceptRichText(true);
    e->setTabChangesFocus(true);
    if (item.style & ItemStyle::ReadOnly) e->setReadOnly(true);
    if (!item.text.empty()) e->setPlainText(ToQt(item.text));
    // Connected after the initial text is set, so that text does not reach Edited(); later
    // TextValue calls do.
    QObject::connect(e, &QTextEdit::textChanged, Context(), [this] { Edited(); });
}

QTextEdit* RICHEDIT::Edit() const { return static_cast<QTextEdit*>(Handle()); }

rt::Value RICHEDIT::Value() const { return Handle() ? rt::Value(ToRtf(*Edit()->document())) : rt::Value(); }
void RICHEDIT::Value(const rt::Value& value) { TextValue(value.ToString()); }
std::string RICHEDIT::TextValue() const { return Handle() ? FromQt(Edit()->toPlainText()) : std::string(); }
void RICHEDIT::TextValue(const std::string& text) {
    if (Handle()) Edit()->setPlainText(ToQt(text));
}

}  // namespace gui
