#pragma once
// RICHEDIT: an entry for formatted text (several paragraphs, bold, italic,
// underline, fonts, colours). Its value is the text in Rich Text Format;
// its text value is the plain text.
#include "gui/control.h"

class QTextEdit;

namespace gui {

class RICHEDIT : public CONTROL {
public:
    RICHEDIT(WINDOW* owner, const TemplateItem& item);
    QTextEdit* Edit() const;

    rt::Value Value() const override;  // the RTF text
    void Value(const rt::Value& value) override;  // plain text
    std::string TextValue() const override;
    void TextValue(const std::string& text) override;
};

}  // namespace gui
