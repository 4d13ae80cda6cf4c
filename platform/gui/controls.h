#pragma once
// The library's controls: fixed text, push button, single-line edit, group
// box, combo box, link, static picture and check box.
#include "gui/control.h"

#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QLineEdit;
class QGroupBox;
class QComboBox;
class QCheckBox;

namespace gui {
class EntryField;
}

namespace rdd {
class DBSERVER;
}

namespace gui {

class FIXEDTEXT : public CONTROL {
public:
    FIXEDTEXT(WINDOW* owner, const TemplateItem& item);
    FIXEDTEXT(WINDOW* owner, int id, POINT at, DIMENSION size, const std::string& text = {});
    std::string TextValue() const override;
    void TextValue(const std::string& text) override;
    QLabel* Label() const;

private:
    std::string text_;
};

class PUSHBUTTON : public CONTROL {
public:
    PUSHBUTTON(WINDOW* owner, const TemplateItem& item);
    PUSHBUTTON(WINDOW* owner, int id, POINT at, DIMENSION size, const std::string& text = {});
    std::string TextValue() const override;
    void TextValue(const std::string& text) override;
    void Image(const BITMAP& bitmap);
    void Click();  // as if the clerk clicked it
    QPushButton* Button() const;

private:
    void Connect();
};

// A single-line edit: its picture and field spec decide what it admits
// and how it shows a value (see EntryField).
class SINGLELINEEDIT : public CONTROL {
public:
    SINGLELINEEDIT(WINDOW* owner, const TemplateItem& item);
    SINGLELINEEDIT(WINDOW* owner, int id, POINT at, DIMENSION size);
    std::string TextValue() const override;
    void TextValue(const std::string& text) override;
    rt::Value Value() const override;
    void Value(const rt::Value& value) override;
    using CONTROL::FieldSpec;
    void FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec) override;

    // "@!" turns letters to capitals; a template of 9s (and one ".") admits
    // a number of that shape; a template with other characters is a mask
    // whose literals stay in the text.
    void Picture(std::string picture);
    const std::string& Picture() const { return picture_; }
    void TextLimit(int characters);
    void ReadOnly(bool on = true);
    bool IsReadOnly() const;
    // The whole text selected: the next key typed replaces it.
    void SelectAll();
    // A number or date entry that reads as a value (any other entry does).
    bool Readable() const;
    bool Unwritten() const override { return dirty_; }
    QLineEdit* Edit() const;

protected:
    // How the edit takes typing; it alone decides whether the next key
    // typed starts a new entry.
    EntryField* Entry() const { return entry_; }

private:
    void Setup(const TemplateItem* item);
    void ApplyEntryRules();
    EntryField* entry_ = nullptr;
    std::string picture_;
    bool upperStyle_ = false;
    bool dirty_ = false;
    int limit_ = 0;
};

class GROUPBOX : public CONTROL {
public:
    GROUPBOX(WINDOW* owner, const TemplateItem& item);
    std::string TextValue() const override;
    void TextValue(const std::string& text) override;
};

class COMBOBOXEX : public CONTROL {
public:
    COMBOBOXEX(WINDOW* owner, const TemplateItem& item);
    // A drop-down box (style DropDown) also takes a typed text; its value is
    // then the typed text, or NIL when nothing is typed or chosen.
    // One entry per visible row of the table: the display field shown, the
    // value field as the entry's value.
    void FillUsing(rdd::DBSERVER& table, std::string_view valueField, std::string_view displayField);
    void FillUsing(const std::vector<std::pair<std::string, rt::Value>>& entries);
    rt::Value Value() const override;          // the chosen entry's value (NIL when none)
    void Value(const rt::Value& value) override;  // chooses the entry of that value
    std::string TextValue() const override;
    void TextValue(const std::string& text) override;
    int ItemCount() const;
    // At most this many characters can be typed into a drop-down box.
    void TextLimit(int characters);
    QComboBox* Combo() const;

private:
    std::vector<rt::Value> values_;
};

class SYSLINK : public CONTROL {
public:
    SYSLINK(WINDOW* owner, const TemplateItem& item);
    SYSLINK(WINDOW* owner, int id, POINT at, DIMENSION size);
    // The text may hold <a href="...">links</a>; everything else is plain text.
    std::string TextValue() const override { return text_; }
    void TextValue(const std::string& text) override;

private:
    std::string text_;
};

// A static picture: the bitmap resource named by the template item's text.
class FIXEDBITMAP : public CONTROL {
public:
    FIXEDBITMAP(WINDOW* owner, const TemplateItem& item);
    void Image(const BITMAP& bitmap);
};

class CHECKBOX : public CONTROL {
public:
    CHECKBOX(WINDOW* owner, const TemplateItem& item);
    rt::Value Value() const override;
    void Value(const rt::Value& value) override;
    std::string TextValue() const override;
    void TextValue(const std::string& text) override;
    bool Checked() const;
    void Checked(bool on);
};

}  // namespace gui
