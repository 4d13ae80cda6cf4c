/*
 * Implements the standard controls on top of Qt widgets and builds the one a template item asks
 * for. Each constructor makes its widget as a child of the window's form and passes it to CONTROL,
 * then sets text and style and connects the signals with Context(), so that the connections end
 * with the control. What the clerk does comes back through Edited or ButtonClick; values set by
 * the program do not. Handle() is null once Qt has destroyed the widget, and the text and value
 * methods then return empty results or do nothing to the screen.
 */
#include "gui/controls.h"

#include "gui/controlclasses.h"
#include "gui/cp1252.h"
#include "gui/customcontrol.h"
#include "gui/entryfield.h"
#include "gui/fieldvalue.h"
#include "gui/listview.h"
#include "gui/resource.h"
#include "gui/richedit.h"
#include "gui/window.h"

#include "rdd/dbserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace gui {
namespace {

Qt::Alignment Alignment(unsigned style) {
    switch (style & ItemStyle::AlignMask) {
    case ItemStyle::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case ItemStyle::Right: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// A fixed text without the "no prefix" style hides its mnemonic marks.
std::string StripMnemonic(const std::string& s) {
    // "&Save && close" becomes "Save & close": a single mark is dropped, a doubled one leaves one
    // "&", and a mark at the very end goes too.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out.push_back('&'), ++i;
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

}  // namespace

// ---- FIXEDTEXT ----

FIXEDTEXT::FIXEDTEXT(WINDOW* owner, const TemplateItem& item)
    : CONTROL(owner, item, new QLabel(owner->Form())) {
    QLabel* l = Label();
    l->setObjectName(ToQt(item.name.empty() ? "FIXEDTEXT" : item.name));
    // Plain text keeps Qt from reading a text that looks like HTML as markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Alignment(item.style));
    l->setWordWrap(!(item.style & ItemStyle::NoWrap));
    if (item.style & ItemStyle::Sunken) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The stripped text is what TextValue returns later; a text set after construction is taken as
    // it is, marks included.
    TextValue(item.style & ItemStyle::NoPrefix ? item.text : StripMnemonic(item.text));
}

FIXEDTEXT::FIXEDTEXT(WINDOW* owner, int id, POINT at, DIMENSION size, const std::string& text)
    : CONTROL(owner, id, at, size, new QLabel(owner->Form())) {
    Label()->setObjectName(QStringLiteral("FIXEDTEXT"));
    Label()->setTextFormat(Qt::PlainText);
    TextValue(text);
    // A child widget added to a window already on screen stays hidden until it is shown.
    Label()->show();
}

QLabel* FIXEDTEXT::Label() const { return static_cast<QLabel*>(Handle()); }
std::string FIXEDTEXT::TextValue() const { return text_; }

void FIXEDTEXT::TextValue(const std::string& text) {
    // Keeps the text as given, line ends included, so the caller reads back what it set; only the
    // copy for the label is changed.
    text_ = text;
    if (!Handle()) return;
    // CR LF, and a CR alone, break the line as the platform draws it.
    QString shown = ToQt(text);
    // The pair goes first: were the lone CR replaced before it, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Label()->setText(shown);
}

// ---- PUSHBUTTON ----

PUSHBUTTON::PUSHBUTTON(WINDOW* owner, const TemplateItem& item)
    : CONTROL(owner, item, new QPushButton(owner->Form())) {
    Button()->setObjectName(ToQt(item.name.empty() ? "PUSHBUTTON" : item.name));
    Button()->setText(ToQt(item.text));
    // Qt makes the buttons of a dialog auto-default, and Enter would then press the one that has
    // the focus. Only a button with the Default style keeps that behaviour.
    Button()->setAutoDefault(false);
    if (item.style & ItemStyle::Default) {
        Button()->setAutoDefault(true);
        Button()->setDefault(true);
    }
    Connect();
}

PUSHBUTTON::PUSHBUTTON(WINDOW* owner, int id, POINT at, DIMENSION size, const std::string& text)
    : CONTROL(owner, id, at, size, new QPushButton(owner->Form())) {
    Button()->setObjectName(QStringLiteral("PUSHBUTTON"));
    Button()->setText(ToQt(text));
    Button()->setAutoDefault(false);
    Button()->show();
    Connect();
}

void PUSHBUTTON::Connect() {
    // The clicked signal comes from the mouse, the keyboard and Click() alike, so all three reach
    // the window's ButtonClick by this one path.
    QObject::connect(Button(), &QPushButton::clicked, Context(), [this] {
        WINDOW* w = Owner();
        RunGuarded([&] { w->ButtonClick(*this); });
    });
}

QPushButton* PUSHBUTTON::Button() const { return static_cast<QPushButton*>(Handle()); }
std::string PUSHBUTTON::TextValue() const { return Handle() ? FromQt(Button()->text()) : std::string(); }
void PUSHBUTTON::TextValue(const std::string& text) { if (Handle()) Button()->setText(ToQt(text)); }
// Qt ignores click() on a disabled button, so the window hears nothing then.
void PUSHBUTTON::Click() { if (Handle()) Button()->click(); }

void PUSHBUTTON::Image(const BITMAP& bitmap) {
    if (!Handle()) return;
    Button()->setIcon(QIcon(bitmap.Pixmap()));
    // Without this Qt would shrink a larger picture to the style's default icon size.
    Button()->setIconSize(bitmap.Pixmap().size());
}

// ---- SINGLELINEEDIT ----

SINGLELINEEDIT::SINGLELINEEDIT(WINDOW* owner, const TemplateItem& item)
    : CONTROL(owner, item, new QLineEdit(owner->Form())) {
    Setup(&item);
}

SINGLELINEEDIT::SINGLELINEEDIT(WINDOW* owner, int id, POINT at, DIMENSION size)
    : CONTROL(owner, id, at, size, new QLineEdit(owner->Form())) {
    Setup(nullptr);
    Edit()->show();
}

QLineEdit* SINGLELINEEDIT::Edit() const { return static_cast<QLineEdit*>(Handle()); }

void SINGLELINEEDIT::Setup(const TemplateItem* item) {
    QLineEdit* e = Edit();
    e->setObjectName(ToQt(item && !item->name.empty() ? item->name : "SINGLELINEEDIT"));
    entry_ = new EntryField(e, true);
    if (item) {
        upperStyle_ = item->style & ItemStyle::Upper;
        picture_ = item->picture;
        if (item->style & ItemStyle::ReadOnly) ReadOnly(true);
        if (!item->text.empty()) e->setText(ToQt(item->text));
    }
    // The CONTROL constructor stored the template's field spec directly, without the FieldSpec
    // override below, so this call is what first gives it to the entry field, together with the
    // picture and the capitals style.
    ApplyEntryRules();
    // textEdited comes from the clerk's editing and not from setText, so a text set by the program
    // does not mark the entry as unwritten.
    QObject::connect(e, &QLineEdit::textEdited, Context(), [this] { dirty_ = true; });
    // The window hears of an entry once it reads as a value: one that
    // cannot be read is refused where it was typed (its entry field says
    // why) and stays unwritten, the stored value kept.
    QObject::connect(e, &QLineEdit::editingFinished, Context(), [this] {
        // Qt also emits editingFinished when the edit is left unchanged; dirty_ filters that out.
        // An unreadable entry keeps dirty_ set, so it is tried again the next time the edit is
        // left.
        if (!dirty_ || !Readable()) return;
        // Cleared before the window is told: if its handler moves the focus, by opening a message
        // box for instance, editingFinished comes again inside this call and would otherwise
        // report the same entry twice.
        dirty_ = false;
        Edited();
    });
}

void SINGLELINEEDIT::FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec) {
    CONTROL::FieldSpec(std::move(spec));
    ApplyEntryRules();
}

void SINGLELINEEDIT::Picture(std::string picture) {
    picture_ = std::move(picture);
    ApplyEntryRules();
}

void SINGLELINEEDIT::TextLimit(int characters) {
    limit_ = characters;
    ApplyEntryRules();
}

void SINGLELINEEDIT::ApplyEntryRules() {
    // The entry field takes all its rules at once, so each setter stores its own part and comes
    // here to pass the full set. The test of entry_ covers calls made before Setup has created it.
    if (Edit() && entry_) entry_->Rules(picture_, FieldSpec(), limit_, upperStyle_);
}

std::string SINGLELINEEDIT::TextValue() const { return Handle() && entry_ ? entry_->Text() : std::string(); }

void SINGLELINEEDIT::TextValue(const std::string& text) {
    if (!Handle() || !entry_) return;
    entry_->Show(text);
    // A text set by the program replaces what was typed, so nothing is left to report.
    dirty_ = false;
}

bool SINGLELINEEDIT::Readable() const { return !entry_ || entry_->Readable(); }

rt::Value SINGLELINEEDIT::Value() const { return ReadValue(TextValue(), FieldSpec().get()); }
void SINGLELINEEDIT::Value(const rt::Value& value) { TextValue(ShowValue(value, FieldSpec().get())); }

void SINGLELINEEDIT::ReadOnly(bool on) {
    if (!Handle()) return;
    Edit()->setReadOnly(on);
    // Read-only edits show the window colour, as the platform draws them.
    QPalette p = Edit()->palette();
    // The colour is taken from the application's palette, not the widget's, so switching read-only
    // off brings the normal one back whatever was set before.
    p.setColor(QPalette::Base, QGuiApplication::palette().color(on ? QPalette::Window : QPalette::Base));
    Edit()->setPalette(p);
}

bool SINGLELINEEDIT::IsReadOnly() const { return Handle() && Edit()->isReadOnly(); }

void SINGLELINEEDIT::SelectAll() {
    if (Handle()) Edit()->selectAll();
}

// ---- GROUPBOX ----

GROUPBOX::GROUPBOX(WINDOW* owner, const TemplateItem& item) : CONTROL(owner, item, new QGroupBox(owner->Form())) {
    auto* g = static_cast<QGroupBox*>(Handle());
    g->setObjectName(ToQt(item.name.empty() ? "GROUPBOX" : item.name));
    g->setTitle(ToQt(item.text));
    g->setFocusPolicy(Qt::NoFocus);
}
std::string GROUPBOX::TextValue() const {
    return Handle() ? FromQt(static_cast<QGroupBox*>(Handle())->title()) : std::string();
}
void GROUPBOX::TextValue(const std::string& text) {
    if (Handle()) static_cast<QGroupBox*>(Handle())->setTitle(ToQt(text));
}

// ---- COMBOBOXEX ----

COMBOBOXEX::COMBOBOXEX(WINDOW* owner, const TemplateItem& item)
    : CONTROL(owner, item, new QComboBox(owner->Form())) {
    Combo()->setObjectName(ToQt(item.name.empty() ? "COMBOBOXEX" : item.name));
    if (item.style & ItemStyle::DropDown) {
        Combo()->setEditable(true);
        // Qt would otherwise add a typed text to the list on Enter, and the list would no longer
        // match values_, which is looked up by the same index.
        Combo()->setInsertPolicy(QComboBox::NoInsert);
        Combo()->lineEdit()->setObjectName(Combo()->objectName());
        // The base constructor set the focus policy on the combo before this line edit existed, so
        // the edit needs its own.
        if (item.style & ItemStyle::NoTabStop) Combo()->lineEdit()->setFocusPolicy(Qt::ClickFocus);
    }
    // A template's combo height holds its drop-down list; the box is one line.
    Combo()->resize(Combo()->width(), Combo()->sizeHint().height());
    // activated comes when the clerk picks an entry, not from setCurrentIndex, so filling the box
    // or setting its value does not count as an edit.
    QObject::connect(Combo(), qOverload<int>(&QComboBox::activated), Context(), [this](int) { Edited(); });
}

QComboBox* COMBOBOXEX::Combo() const { return static_cast<QComboBox*>(Handle()); }

void COMBOBOXEX::FillUsing(rdd::DBSERVER& table, std::string_view valueField, std::string_view displayField) {
    // Gathers the rows first and fills the box from the list afterwards. A table not in use gives
    // an empty list, which empties the box.
    std::vector<std::pair<std::string, rt::Value>> entries;
    if (table.Used()) {
        table.GoTop();
        while (!table.Eof()) {
            // The padding at the end of the field is cut from the shown text; the value is kept as
            // the table gives it.
            entries.emplace_back(rt::RTrim(table.FieldGet(displayField).ToString()), table.FieldGet(valueField));
            if (!table.SkipNext()) break;
        }
        // The table is left on its first row, not on the row it was on before, so a caller that
        // needs its position must save it.
        table.GoTop();
    }
    FillUsing(entries);
}

void COMBOBOXEX::FillUsing(const std::vector<std::pair<std::string, rt::Value>>& entries) {
    if (!Handle()) return;
    Combo()->clear();
    // Cleared together with the items: values_[i] is the value of item i, and the two must stay
    // the same length.
    values_.clear();
    for (const auto& [text, value] : entries) {
        Combo()->addItem(ToQt(text));
        values_.push_back(value);
    }
    // Qt selects the first item when it is added to an empty box; -1 leaves nothing chosen until
    // the clerk or the program chooses.
    Combo()->setCurrentIndex(-1);
}

rt::Value COMBOBOXEX::Value() const {
    if (!Handle()) return rt::Value();
    const int i = Combo()->currentIndex();
    const bool chosen = i >= 0 && static_cast<size_t>(i) < values_.size();
    if (!Combo()->isEditable()) return chosen ? values_[static_cast<size_t>(i)] : rt::Value();
    // What the edit field shows: a chosen entry's text, or a typed one.
    const QString text = Combo()->currentText();
    // Typing does not move the index. If "Red" with the value 1 was chosen and the clerk cut it to
    // "Re", the index still points to "Red", but the texts differ, so the value is the typed "Re"
    // and not 1.
    if (chosen && Combo()->itemText(i) == text) return values_[static_cast<size_t>(i)];
    return text.isEmpty() ? rt::Value() : rt::Value(FromQt(text));
}

void COMBOBOXEX::Value(const rt::Value& value) {
    if (!Handle()) return;
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == value) {
            Combo()->setCurrentIndex(static_cast<int>(i));
            return;
        }
    Combo()->setCurrentIndex(-1);
}

std::string COMBOBOXEX::TextValue() const { return Handle() ? FromQt(Combo()->currentText()) : std::string(); }
void COMBOBOXEX::TextValue(const std::string& text) {
    // findText gives -1 for a text not in the list, which leaves nothing chosen.
    if (Handle()) Combo()->setCurrentIndex(Combo()->findText(ToQt(text)));
}
int COMBOBOXEX::ItemCount() const { return Handle() ? Combo()->count() : 0; }
void COMBOBOXEX::TextLimit(int characters) {
    // A box without the DropDown style has no line edit, and there is nothing to limit.
    if (Handle() && Combo()->lineEdit()) Combo()->lineEdit()->setMaxLength(characters);
}

// ---- SYSLINK ----

namespace {
// Link markup: <a href="...">text</a> kept as links, everything else escaped.
QString LinkHtml(const std::string& text) {
    // The link text ends at the first closing tag, so two links in one text stay separate. The dot
    // does not match a line break, so a link whose text runs over two lines is shown as plain
    // text.
    static const QRegularExpression link(QStringLiteral("<a\\s+href=\"([^\"]*)\"\\s*>(.*?)</a>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString src = ToQt(text), out;
    qsizetype pos = 0;
    for (auto it = link.globalMatch(src); it.hasNext();) {
        auto m = it.next();
        // The text between two links is escaped, so any other tag in it shows as typed and has no
        // effect.
        out += src.mid(pos, m.capturedStart() - pos).toHtmlEscaped();
        // Both parts go into one arg call, which fills the places in a single pass: a "%2" inside
        // an address, as in an encoded one, is not taken for the second place.
        out += QStringLiteral("<a href=\"%1\">%2</a>")
                   .arg(m.captured(1).toHtmlEscaped(), m.captured(2).toHtmlEscaped());
        pos = m.capturedEnd();
    }
    out += src.mid(pos).toHtmlEscaped();
    return out;
}
}  // namespace

SYSLINK::SYSLINK(WINDOW* owner, const TemplateItem& item) : CONTROL(owner, item, new QLabel(owner->Form())) {
    auto* l = static_cast<QLabel*>(Handle());
    l->setObjectName(ToQt(item.name.empty() ? "SYSLINK" : item.name));
    l->setTextFormat(Qt::RichText);
    // Qt opens a clicked address in the desktop's browser by itself; the window gets no call for
    // it.
    l->setOpenExternalLinks(true);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    TextValue(item.text);
}

SYSLINK::SYSLINK(WINDOW* owner, int id, POINT at, DIMENSION size) : CONTROL(owner, id, at, size, new QLabel(owner->Form())) {
    auto* l = static_cast<QLabel*>(Handle());
    l->setObjectName(QStringLiteral("SYSLINK"));
    l->setTextFormat(Qt::RichText);
    l->setOpenExternalLinks(true);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A link made from code starts hidden and without text, unlike a FIXEDTEXT made that way: the
    // caller sets the text and calls Show.
    l->hide();
}

void SYSLINK::TextValue(const std::string& text) {
    text_ = text;
    if (Handle()) static_cast<QLabel*>(Handle())->setText(LinkHtml(text));
}

// ---- FIXEDBITMAP ----

FIXEDBITMAP::FIXEDBITMAP(WINDOW* owner, const TemplateItem& item) : CONTROL(owner, item, new QLabel(owner->Form())) {
    auto* l = static_cast<QLabel*>(Handle());
    l->setObjectName(ToQt(item.name.empty() ? "FIXEDBITMAP" : item.name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image(BITMAP(item.text));
}

void FIXEDBITMAP::Image(const BITMAP& bitmap) {
    // A bitmap that is null leaves the present picture and size as they are.
    if (!Handle() || bitmap.IsNull()) return;
    // The picture takes the bitmap's own size, whatever the template gave.
    static_cast<QLabel*>(Handle())->setPixmap(bitmap.Pixmap());
    // The resize keeps the top left corner, so Origin, counted from the bottom, moves: a picture
    // 60 high in an item 40 high lowers its y by 20.
    Handle()->resize(bitmap.Pixmap().size());
}

// ---- CHECKBOX ----

CHECKBOX::CHECKBOX(WINDOW* owner, const TemplateItem& item) : CONTROL(owner, item, new QCheckBox(owner->Form())) {
    auto* c = static_cast<QCheckBox*>(Handle());
    c->setObjectName(ToQt(item.name.empty() ? "CHECKBOX" : item.name));
    c->setText(ToQt(item.text));
    // clicked and not toggled, so that Checked(bool) can set the box without the window taking it
    // for an edit.
    QObject::connect(c, &QCheckBox::clicked, Context(), [this] { Edited(); });
}
bool CHECKBOX::Checked() const { return Handle() && static_cast<QCheckBox*>(Handle())->isChecked(); }
void CHECKBOX::Checked(bool on) { if (Handle()) static_cast<QCheckBox*>(Handle())->setChecked(on); }
rt::Value CHECKBOX::Value() const { return rt::Value(Checked()); }
void CHECKBOX::Value(const rt::Value& value) { Checked(value.AsLogic()); }
std::string CHECKBOX::TextValue() const { return Handle() ? FromQt(static_cast<QCheckBox*>(Handle())->text()) : std::string(); }
void CHECKBOX::TextValue(const std::string& text) { if (Handle()) static_cast<QCheckBox*>(Handle())->setText(ToQt(text)); }

// ---- from a template item ----

CONTROL* MakeControl(WINDOW* owner, const TemplateItem& item) {
    // A registered class goes before the item's kind. A name that is not registered, or is
    // registered without fromItem, falls through to the kind below.
    if (!item.controlClass.empty())
        if (ControlClass kind = FindControlClass(item.controlClass); kind.fromItem) return kind.fromItem(owner, item);
    // The constructors hand the new control to the window through Adopt, so the caller gets a
    // pointer to use and not one to delete.
    switch (item.kind) {
    case ControlKind::FixedText: return new FIXEDTEXT(owner, item);
    case ControlKind::PushButton: return new PUSHBUTTON(owner, item);
    case ControlKind::SingleLineEdit: return new SINGLELINEEDIT(owner, item);
    case ControlKind::GroupBox: return new GROUPBOX(owner, item);
    case ControlKind::ComboBoxEx: return new COMBOBOXEX(owner, item);
    case ControlKind::SysLink: return new SYSLINK(owner, item);
    case ControlKind::Picture: return new FIXEDBITMAP(owner, item);
    case ControlKind::ListView: return new DATALISTVIEW(owner, item);
    case ControlKind::CheckBox: return new CHECKBOX(owner, item);
    case ControlKind::RichEdit: return new RICHEDIT(owner, item);
    case ControlKind::Custom: return new CUSTOMCONTROL(owner, item);
    }
    // Reached only by a kind that has no case above, so the caller must be ready for nullptr.
    return nullptr;
}

}  // namespace gui
