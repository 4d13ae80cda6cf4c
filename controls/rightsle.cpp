/*
 * Handles the messages of a picture edit field by the kind its field spec gives: number and time
 * keys go through a NumericEdit engine, date fields get stepping and popup actions, and the rest
 * falls to the edit's own processing. Setup connects a message translator, which feeds DISPATCH
 * and FOCUSCHANGE, and a filter that meets focus events before it. A numeric key makes a round
 * trip: text, selection and pending flags are loaded into the engine, changed there and stored
 * back. Setting a field spec rebuilds or drops that engine, so the spec has to be in place before
 * keys can reach it. Focus code places the caret and holds the clerk in a date that cannot be
 * read.
 */
#include "controls/rightsle.h"

#include "controls/bitmap_button.h"
#include "controls/engine/picture_convert.h"

#include "gui/beep.h"
#include "gui/cp1252.h"
#include "gui/entryfield.h"
#include "gui/fieldvalue.h"
#include "gui/resource.h"
#include "gui/window.h"

#include "runtime/datefmt.h"
#include "runtime/numtext.h"
#include "runtime/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QValidator>
#include <QTimer>

#include <cctype>

namespace controls {
namespace {

bool Has(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// Folds the value type to 'N' or 'C', so a time field reaches the engine as 'C' and is told apart
// by its picture alone.
NumericSpec SpecOf(const rdd::FIELDSPEC& f) {
    NumericSpec s;
    s.type = f.ValType() == 'N' ? 'N' : 'C';
    s.length = f.Length();
    s.decimals = f.Decimals();
    s.picture = f.Picture();
    return s;
}

// The template of a picture: what follows the function letters.
std::string TemplateOf(const std::string& picture) {
    // Without a leading '@' the whole picture is the template. "@R 99:99" gives "99:99"; function
    // letters with no blank after them give an empty template.
    if (picture.empty() || picture[0] != '@') return picture;
    size_t blank = picture.find(' ');
    return blank == std::string::npos ? std::string() : picture.substr(blank + 1);
}

}  // namespace

// Moves and stretches the field and its side button with the owner's form.
class RIGHTSLE::FormWatcher : public QObject {
public:
    // As a child of the form the watcher goes when the form goes; if the field goes first, its
    // destructor deletes the watcher, so field_ is not used afterwards.
    FormWatcher(RIGHTSLE* field, QWidget* form) : QObject(form), field_(field) { form->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Resize) return false;
        auto* r = static_cast<QResizeEvent*>(e);
        // A widget's first resize carries an old size of -1, which gives no width to measure a
        // change from.
        if (r->oldSize().width() < 0) return false;
        const int dw = r->size().width() - r->oldSize().width();
        QWidget* w = field_->Handle();
        if (!w || dw == 0) return false;
        QRect g = w->geometry();
        // The button keeps the place it has from the field's right edge
        // (each kind of button overlaps or clears the field as made).
        QWidget* button = field_->PB() ? field_->PB()->Handle() : nullptr;
        // QRect::right() is one less than the true edge, hence the + 1. A field at x 10, 100 wide,
        // has its edge at 110; a button at 82 gives -28. Stretched by 20, the edge is 130 and the
        // button goes to 102.
        const int fromEdge = button ? button->x() - (g.right() + 1) : 0;
        if (field_->alignment_ & kAlignMove) g.translate(dw, 0);
        if (field_->alignment_ & kAlignStretch) g.setWidth(g.width() + dw);
        w->setGeometry(g);
        if (button) button->move(g.right() + 1 + fromEdge, button->y());
        return false;
    }

private:
    RIGHTSLE* field_;
};

// Sees the edit's focus changes before the message translator does: the
// translator takes focus events whole, so they are handed to the edit's
// entry field here (which decides whether the next key starts a new date),
// and a date field's entry is checked here before the edit reports its
// editing finished.
class RIGHTSLE::EntryWatcher : public QObject {
public:
    EntryWatcher(RIGHTSLE* field, QLineEdit* edit) : QObject(edit), field_(field) { edit->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            // Returning false lets the event go on to the translator, which reports the focus gain
            // to FOCUSCHANGE.
            if (gui::EntryField* entry = field_->Entry()) entry->Arrived(static_cast<QFocusEvent*>(e)->reason());
            return false;
        case QEvent::FocusOut: {
            if (gui::EntryField* entry = field_->Entry()) entry->Departed();
            if (!field_->DateLeft(static_cast<QFocusEvent*>(e)->reason())) return false;
            // Refused: the edit and the control still see the focus go, but
            // the edit reports no finished editing, so that what cannot be
            // read is not stored as the empty date.
            QLineEdit* edit = field_->Edit();
            // The blocker lasts until this case returns, so it covers the delivery of the event
            // below, during which the edit would emit editingFinished.
            QSignalBlocker hold(edit);
            // Returning true ends Qt's filter chain, so the translator would miss this event; it
            // is therefore called by hand.
            if (QObject* m = field_->Messages()) m->eventFilter(edit, e);
            else static_cast<QObject*>(edit)->event(e);
            return true;
        }
        default: return false;
        }
    }

private:
    RIGHTSLE* field_;
};

RIGHTSLE::RIGHTSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : SINGLELINEEDIT(owner, item) { Setup(); }

RIGHTSLE::RIGHTSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size)
    : SINGLELINEEDIT(owner, id, at, size) {
    Setup();
}

// The QPointers are null where Qt has already destroyed an object with its parent, and deleting
// null does nothing. The disconnect cuts connections with the widget as both sender and receiver,
// including lambdas that have it as context; one that holds this control must not run after the
// control is gone.
RIGHTSLE::~RIGHTSLE() {
    // The widget may outlive the control while its window goes.
    delete messages_.data();
    delete watcher_.data();
    delete entryWatcher_.data();
    if (QWidget* w = Handle()) QObject::disconnect(w, nullptr, w, nullptr);
}

void RIGHTSLE::Setup() {
    StopForwarding();
    // The lambdas call virtual methods, so events that come after construction reach a subclass's
    // DISPATCH and FOCUSCHANGE.
    messages_ = new gui::MessageTranslator(
        Edit(), [this](const gui::Event& e) { return DISPATCH(e); }, [this](bool gained) { FOCUSCHANGE(gained); });
    // Installed after the translator, so it sees the events first.
    entryWatcher_ = new EntryWatcher(this, Edit());
    CFORMATCHARS = std::string(1, rt::settings().thousandsSep) + "()$ ";
    // This is the name SYMMETHOD holds by default. The call inside is virtual, so a subclass that
    // overrides SHOWCALENDAR need not register it again.
    RegisterMethod("SHOWCALENDAR", [this] { SHOWCALENDAR(); });
    // While the base constructor runs, its own FieldSpec is the one called, and that builds no
    // engine. Setting the same spec again here does.
    FieldSpec(FieldSpec());  // a template item's field spec
}

void RIGHTSLE::FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec) {
    // The spec must be stored first, since FieldKind reads it back. The parameter is moved from
    // here, so the code below uses the getter as well.
    SINGLELINEEDIT::FieldSpec(std::move(spec));
    engine_.reset();
    const Kind kind = FieldKind();
    if (kind == Kind::Numeric || kind == Kind::Time) {
        engine_ = std::make_unique<NumericEdit>(SpecOf(*FieldSpec()));
        // The engine types; no entry rule of the plain edit applies.
        Edit()->setValidator(nullptr);
        Edit()->setInputMask(QString());
        // 32767 is QLineEdit's own default length, so a shorter limit set earlier cannot cut what
        // the engine writes.
        Edit()->setMaxLength(32767);
        Edit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Worked out from the current spec at each call. "99:99" may stand anywhere in the picture, so
// "99:99:99" is a time field too; value types other than 'N', 'D' and 'C' count as plain.
RIGHTSLE::Kind RIGHTSLE::FieldKind() const {
    const rdd::FIELDSPEC* s = FieldSpec().get();
    if (!s) return Kind::Plain;
    switch (s->ValType()) {
    case 'N': return Kind::Numeric;
    case 'D': return Kind::Date;
    case 'C': return s->Picture().find("99:99") != std::string::npos ? Kind::Time : Kind::Plain;
    default: return Kind::Plain;
    }
}

void RIGHTSLE::RegisterMethod(std::string name, std::function<void()> method) {
    // Names pass through rt::Upper here and in both lookups, which must stay in step. Registering
    // a name again replaces its method.
    methods_[rt::Upper(name)] = std::move(method);
}

bool RIGHTSLE::HasMethod(std::string_view name) const { return methods_.count(rt::Upper(name)) > 0; }

bool RIGHTSLE::CallMethod(std::string_view name) {
    auto it = methods_.find(rt::Upper(name));
    if (it == methods_.end()) return false;
    // Called through a copy, so that a method which registers its own name anew does not destroy
    // the function being run.
    auto method = it->second;
    method();
    return true;
}

// ---- Messages ----

long RIGHTSLE::HandOn(const gui::Event& e) {
    // A menu resource set with CONTEXTMENU takes precedence over the built-in menu of numeric and
    // time fields.
    if (e.message == gui::WM_CONTEXTMENU && !contextMenu_.empty()) {
        ShowContextMenu();
        return 1;
    }
    if (e.message == gui::WM_CONTEXTMENU && (FieldKind() == Kind::Numeric || FieldKind() == Kind::Time)) {
        ShowEditMenu();
        return 1;
    }
    return messages_ ? messages_->Default(e) : 0;
}

// The order of the tests matters: clipboard keys come first, then a read-only field hands on
// whatever is left, then Enter is settled, and the rules of each kind come last. They can
// therefore assume a field that may be changed.
long RIGHTSLE::DISPATCH(const gui::Event& e) {
    using namespace gui;
    const unsigned msg = e.message;
    bool shift = false, ctrl = false, alt = false;
    if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR) {
        shift = GetKeyState(VK_SHIFT) & 0x8000;
        ctrl = GetKeyState(VK_CONTROL) & 0x8000;
        alt = GetKeyState(VK_MENU) & 0x8000;
    }
    // Upper case lets a WM_CHAR 'x' match as well. The test against 256 keeps a larger code such
    // as 0x158, whose low byte is 'X', from passing for a letter.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(e.wParam & 0xFF)));
    const bool clipLetter = Has("XCVZ", letter) && e.wParam < 256;
    const bool ro = IsReadOnly();

    // Ctrl together with Alt is left out because AltGr reports as both and types characters. In a
    // read-only field Ctrl+C goes to the edit's own processing.
    if (clipLetter && ctrl && !alt && !ro && msg == WM_KEYDOWN) {
        Clipboard(letter);
        return 1;
    }
    if (ro) return HandOn(e);

    if (msg == WM_GETDLGCODE) {
        if (e.wParam != 13) return HandOn(e);
        // Ctrl+Enter becomes a posted double click, so in a date field the keyboard and the mouse
        // open the popup along the same path, after the current key has been dealt with.
        if ((GetKeyState(VK_CONTROL) & 0x8000) && HasMethod(SYMMETHOD)) {
            PostMessage(Edit(), WM_LBUTTONDBLCLK);
            return 1;
        }
        if (enterProcessed_) {
            const long r = PROCESSENTER();
            // 0 means that NDIRECTION names no direction; Enter is then still free for the window.
            return r != 0 ? r : HandOn(e);
        }
        return HandOn(e);
    }

    // 3, 22, 24 and 26 are the control characters of Ctrl+C, V, X and Z. They follow a key press
    // that has already done the clipboard work, so the branches below swallow them before they
    // become text.
    const bool ctrlChar = ctrl && ((e.wParam == 3 || e.wParam == 22 || e.wParam == 24 || e.wParam == 26) || clipLetter);
    switch (FieldKind()) {
    case Kind::Date:
        if (msg == WM_LBUTTONDBLCLK) {
            if (!HasMethod(SYMMETHOD)) return HandOn(e);
            CallMethod(SYMMETHOD);
            return 1;
        }
        if (msg == WM_KEYDOWN && (e.wParam == VK_ADD || e.wParam == VK_SUBTRACT)) {
            CALKEYDOWN(e);
            return 1;
        }
        // A keypad sign also arrives as a character after its key press has stepped the date. It
        // is swallowed here so that no sign enters the text, with a beep if there is no date to
        // step.
        if (msg == WM_CHAR && (e.wParam == '+' || e.wParam == '-')) {
            if (rt::CToD(TextValue()).IsEmpty()) INVALIDACTION();
            return 1;
        }
        if (msg == WM_COMMAND && e.wParam == kCmdCalendar) {
            if (!HasMethod(SYMMETHOD)) return HandOn(e);
            // The option is off for this one call, so a popup method that asks DOUBLEASTODAY()
            // gets false when the calendar itself was chosen.
            const bool today = doubleAsToday_;
            doubleAsToday_ = false;
            CallMethod(SYMMETHOD);
            doubleAsToday_ = today;
            return 1;
        }
        if (msg == WM_COMMAND && e.wParam == kCmdToday) {
            // As typed, so that the window stores it when the field is left.
            WriteText(rt::DToC(rt::Date::Today()));
            // Has to follow WriteText, which puts the modified flag back as it found it.
            MODIFIED(true);
            return 1;
        }
        return HandOn(e);
    case Kind::Numeric:
    case Kind::Time:
        if (msg == WM_LBUTTONDBLCLK) {
            SetFocus();
            Edit()->selectAll();
            // Tells the engine, through LoadEngine, that the next key meets a fully selected text.
            LALLSELECTED = true;
            return 1;
        }
        if (msg == WM_KEYDOWN && (e.wParam == VK_BACK || e.wParam == VK_END || e.wParam == VK_HOME ||
                                  e.wParam == VK_LEFT || e.wParam == VK_RIGHT || e.wParam == VK_DELETE)) {
            // Shift with an arrow extends the selection, which is left to the edit. Of the other
            // keys, Backspace and Delete are finished by the engine and must not delete a second
            // time in the edit; the caret keys go to both.
            if (shift && (e.wParam == VK_LEFT || e.wParam == VK_RIGHT)) return HandOn(e);
            PROCESSNUM(e);
            if (e.wParam == VK_BACK || e.wParam == VK_DELETE) return 1;
            return HandOn(e);
        }
        if (msg == WM_CHAR) {
            if (ctrlChar) return 1;
            // Enter reaches the field's keys only when the field does not
            // take it: the window's own handling (the default button) has it.
            if (e.wParam == 13) return HandOn(e);
            PROCESSNUM(e);
            return 1;
        }
        return HandOn(e);
    case Kind::Plain:
        if (msg == WM_RBUTTONDOWN) {
            SetFocus();
            return HandOn(e);
        }
        if (msg == WM_CHAR && ctrlChar) return 1;
        return HandOn(e);
    }
    return HandOn(e);
}

void RIGHTSLE::Clipboard(char letter) {
    QLineEdit* edit = Edit();
    switch (letter) {
    case 'X':
        if (NumericEdit* en = Engine(); en && (FieldKind() == Kind::Numeric || FieldKind() == Kind::Time)) {
            // Cut, then the rest formatted under the picture, the caret
            // where the cut selection ended.
            edit->cut();
            // Read before WriteText, whose insert leaves the caret at the end of the text.
            // Formatting may shorten the text, hence the std::min below.
            const int finish = edit->cursorPosition();
            WriteText(SETFIELD(TextValue(), 1));
            MODIFIED(true);
            edit->setCursorPosition(std::min(finish, static_cast<int>(edit->text().size())));
        } else {
            edit->cut();
        }
        break;
    case 'C': edit->copy(); break;
    case 'V':
        if (FieldKind() == Kind::Numeric || FieldKind() == Kind::Time) RSLEPASTE();
        else edit->paste();
        break;
    case 'Z': edit->undo(); break;
    default: break;
    }
}

// Must come before each engine call that StoreEngine follows. With nothing selected, start and
// finish are both the caret. The modified flag is cleared so that StoreEngine learns whether this
// key changed something.
void RIGHTSLE::LoadEngine(NumericEdit& en) {
    QLineEdit* edit = Edit();
    en.text = TextValue();
    if (edit->hasSelectedText()) {
        en.selection = {edit->selectionStart(), edit->selectionEnd()};
    } else {
        en.selection = {edit->cursorPosition(), edit->cursorPosition()};
    }
    en.LALLSELECTED = LALLSELECTED;
    en.LMINUSPENDING = LMINUSPENDING;
    en.overwriteSetting = OVERWRITE;
    // The low bit of GetKeyState is a key's toggle: once Insert has been switched on, overwriting
    // is off.
    en.overwriteModeEnabled = !(gui::GetKeyState(gui::VK_INSERT) & 1);
    en.modified = false;
    // The engine's refusal count runs on from key to key. With 4 noted here and 6 found
    // afterwards, StoreEngine beeps twice.
    refusalsSeen_ = en.refusals;
}

void RIGHTSLE::StoreEngine(NumericEdit& en) {
    QLineEdit* edit = Edit();
    // The text goes in first because writing it moves the caret; the selection is then clamped to
    // the length the edit really shows.
    if (en.text != TextValue()) WriteText(en.text);
    if (en.modified) MODIFIED(true);
    const int length = static_cast<int>(edit->text().size());
    const int start = std::clamp(en.selection.start, 0, length);
    const int finish = std::clamp(en.selection.finish, 0, length);
    if (start == finish) edit->setCursorPosition(start);
    else edit->setSelection(start, finish - start);
    // Kept in the control between keys, since the next LoadEngine overwrites the engine's copies.
    LALLSELECTED = en.LALLSELECTED;
    LMINUSPENDING = en.LMINUSPENDING;
    for (; refusalsSeen_ < en.refusals; ++refusalsSeen_) INVALIDACTION();
}

void RIGHTSLE::WriteText(const std::string& text) {
    QLineEdit* edit = Edit();
    const QString t = gui::ToQt(text);
    if (gui::EntryField* entry = Entry()) entry->GoOn();
    if (edit->text() == t) return;
    // Replacing the selected text keeps the undo history, which setText would clear, but it also
    // marks the edit as modified. The callers decide about that flag, so the old state is
    // restored.
    const bool wasModified = edit->isModified();
    edit->selectAll();
    edit->insert(t);
    edit->setModified(wasModified);
}

void RIGHTSLE::PROCESSNUM(const gui::Event& e) {
    NumericEdit* en = Engine();
    if (!en) return;
    LoadEngine(*en);
    // Whatever is not WM_CHAR is passed on as a key press, so callers should send no other kind of
    // message here.
    en->PROCESSNUM(KeyEvent{e.message == gui::WM_CHAR ? KeyMessage::Char : KeyMessage::KeyDown,
                            static_cast<int>(e.wParam)});
    StoreEngine(*en);
}

// Formats a text without loading the edit's contents; the pending minus is the one state carried
// in and out. With no engine the text comes back unchanged.
std::string RIGHTSLE::SETFIELD(std::string_view text, int factor) {
    NumericEdit* en = Engine();
    if (!en) return std::string(text);
    en->LMINUSPENDING = LMINUSPENDING;
    std::string r = en->SETFIELD(text, factor);
    LMINUSPENDING = en->LMINUSPENDING;
    return r;
}

void RIGHTSLE::INVALIDACTION() { gui::MessageBeep(); }

// Answers 1 even when no other widget can take the focus, so Enter is used up as soon as a
// direction is set.
long RIGHTSLE::PROCESSENTER() {
    if (NDIRECTION != 1 && NDIRECTION != 2) return 0;
    QWidget* self = Edit();
    QWidget* top = self->window();
    auto usable = [&](QWidget* w) {
        return w != self && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(top) &&
               w->window() == top;
    };
    // Qt's focus chain is a ring, so a search that finds nothing usable ends back at this edit.
    QWidget* w = NDIRECTION == 1 ? self->nextInFocusChain() : self->previousInFocusChain();
    while (w && w != self && !usable(w)) w = NDIRECTION == 1 ? w->nextInFocusChain() : w->previousInFocusChain();
    // The Tab reasons make DateLeft treat this as the clerk's own move, so Enter cannot leave an
    // unreadable date either.
    if (w && w != self) w->setFocus(NDIRECTION == 1 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return 1;
}

// ---- Focus ----

void RIGHTSLE::FOCUSCHANGE(bool gained) {
    QLineEdit* edit = Edit();
    if (!gained) {
        // The start of a selection is saved rather than its end; LREMEMBERPOSITION brings the
        // caret back there.
        NSAVEDCARET = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        return;
    }
    if (FOCUSSELECT == 0) LALLSELECTED = true;
    const rt::Value v = VALUE();
    // Nil, zero, blank text and the empty date count as empty. A filled field keeps the caret and
    // selection it has unless one of the two options asks for placement.
    const bool empty = v.IsNil() || (v.IsNumber() && v.AsNumber() == 0) || (v.IsText() && rt::Trim(v.AsText()).empty()) ||
                       (v.IsDate() && v.AsDate().IsEmpty());
    if (empty || obeyFocus_ || LREMEMBERPOSITION) CaretOnFocus();
}

// 1-based: the template position is one the clerk types into.
int RIGHTSLE::editPosition(int pos) const {
    const rdd::FIELDSPEC* s = FieldSpec().get();
    const std::string t = s ? TemplateOf(s->Picture()) : std::string();
    if (pos < 1 || pos > static_cast<int>(t.size())) return false;
    return Has("9#$*ANXLY!", t[pos - 1]);
}

void RIGHTSLE::CaretOnFocus() {
    QLineEdit* edit = Edit();
    // Posted, not set at once, so that the edit's own handling of the focus event does not undo
    // the placement.
    auto post = [edit](int start, int end) { gui::PostMessage(edit, gui::EM_SETSEL, uint64_t(start), end); };
    // NSAVEDCARET is -1 until the field has lost the focus once; until then FOCUSSELECT decides.
    if (LREMEMBERPOSITION && NSAVEDCARET >= 0) {
        post(NSAVEDCARET, NSAVEDCARET);
        return;
    }
    const rdd::FIELDSPEC* s = FieldSpec().get();
    const bool buffer = s && !TemplateOf(s->Picture()).empty();
    const std::string text = TextValue();
    const int trimmed = static_cast<int>(rt::RTrim(text).size());
    switch (FOCUSSELECT) {
    case 2: {
        int caret = 0;
        if (buffer) {
            // Positions count from 1 and carets from 0. In "(999) 999" the first typed position is
            // 2, so the caret goes to 1, just after the bracket. A template of literals alone
            // gives 0.
            int p = 1;
            const int length = static_cast<int>(TemplateOf(s->Picture()).size());
            while (p <= length && !editPosition(p)) ++p;
            caret = p <= length ? p - 1 : 0;
        }
        post(caret, caret);
        break;
    }
    case 3: {
        int caret = static_cast<int>(text.size());
        if (buffer) {
            int p = caret - 1;
            while (p >= 1 && !editPosition(p)) --p;
            caret = std::max(p, 0);
        }
        post(caret, caret);
        break;
    }
    // Trailing blanks do not count: for "AB" followed by three blanks, this selects 0 to 2 and
    // case 4 puts the caret at 2.
    case 1: post(0, trimmed); break;
    case 4: post(trimmed, trimmed); break;
    case 0:
        // An end of -1 makes EM_SETSEL select the whole text.
        post(0, -1);
        LALLSELECTED = true;
        break;
    default: break;
    }
}

// Fills full when a date was parsed. For a text without digits it answers true and leaves full
// alone, which is how DateLeft knows not to rewrite a blank field.
bool RIGHTSLE::DateReadable(std::string* full) const {
    const std::string text = TextValue();
    // Blanks and separators alone are no date at all, which is allowed.
    if (text.find_first_of("0123456789") == std::string::npos) return true;
    const auto value = gui::ParseValue(text, FieldSpec().get());
    if (value && full) *full = gui::ShowValue(*value, FieldSpec().get());
    return value.has_value();
}

bool RIGHTSLE::DateLeft(Qt::FocusReason reason) {
    QLineEdit* edit = Edit();
    // A field the clerk cannot correct must not hold the focus.
    if (FieldKind() != Kind::Date || edit->isReadOnly() || !edit->isEnabled() || !edit->isVisible()) return false;
    // The clerk's own moves are held up by a date that cannot be read; the
    // program's (OtherFocusReason) only show a readable one in full, and a
    // switch to another window or a popup menu leaves the text alone.
    const bool clerks = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                        reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (!clerks && reason != Qt::OtherFocusReason) return false;
    std::string full;
    if (DateReadable(&full)) {
        if (!full.empty() && gui::ToQt(full) != edit->text()) {
            // setText clears the modified flag, so it is saved and put back: a typed date still
            // counts as changed after being shown in full.
            const bool modified = edit->isModified();
            edit->setText(gui::ToQt(full));
            edit->setModified(modified);
        }
        return false;
    }
    if (!clerks) return false;
    INVALIDACTION();
    gui::TakeFocusBack(entryWatcher_.data(), edit, [this] { return DateReadable(); });
    return true;
}

// ---- Read-only, enabling, the side button ----

void RIGHTSLE::READONLY(bool on) {
    ReadOnly(on);
    if (pb_) {
        if (on) pb_->Disable();
        else pb_->Enable();
    }
}

// Also lifts read-only, just as DISABLE sets it, so a read-only state chosen separately does not
// survive ENABLE.
void RIGHTSLE::ENABLE() {
    READONLY(false);
    if (pb_) pb_->Enable();
    Enable();
}

void RIGHTSLE::DISABLE() {
    READONLY(true);
    if (pb_) pb_->Disable();
    Disable();
}

void RIGHTSLE::SHOW() {
    // The field comes first because SHOWPB shows the button when the field is already visible.
    Show();
    SHOWPB();
}

void RIGHTSLE::HIDE() {
    if (pb_) pb_->Hide();
    Hide();
}

void RIGHTSLE::DESTROY() {
    if (pb_) {
        pb_->DESTROY();
        pb_ = nullptr;
    }
    // deleteLater waits for the event loop, so DESTROY may be called from within one of the edit's
    // own events.
    if (QWidget* w = Handle()) w->deleteLater();
}

void RIGHTSLE::SHOWPB() {
    if (!pb_) return;
    if (IsVisible()) pb_->Show();
    if (IsReadOnly() || !IsEnabled()) DISABLE();
}

void RIGHTSLE::MakeSideButton(const char* upBitmap, const char* downBitmap, int fromRight, int width,
                              int narrowBy) {
    // Position and size are read before the field is narrowed. With the defaults, a field at x 100
    // and 120 wide gets its button at 192, reaching to 222, and shrinks to 90, ending at 190.
    const gui::POINT at = Origin();
    const gui::DIMENSION size = Size();
    auto* button = new SLEBUTTON(Owner(), -1, gui::POINT{at.x + size.width - fromRight, at.y - 1},
                                 gui::DIMENSION{width, size.height + 1}, this);
    button->HBITMAPUP = gui::BITMAP(upBitmap);
    button->HBITMAPDOWN = gui::BITMAP(downBitmap);
    pb_ = button;
    Edit()->resize(size.width - narrowBy, size.height);
}

int RIGHTSLE::OWNERALIGNMENT(int alignment) {
    QWidget* form = Owner() ? Owner()->Form() : nullptr;
    if (!form || !Handle()) return 0;
    // The watcher reads alignment_ at each resize, so a later call just changes the flags and the
    // one watcher stays.
    alignment_ = alignment;
    if (!watcher_) watcher_ = new FormWatcher(this, form);
    return alignment;
}

// ---- Values ----

rt::Value RIGHTSLE::VALUE() const {
    const rdd::FIELDSPEC* s = FieldSpec().get();
    if (s && s->ValType() == 'N') {
        rt::Value v = PICTURETOVALUE(TextValue(), s->Picture(), "N");
        // The spec's decimals go with the number, whatever number of decimals the text shows.
        return rt::Value::Decimal(v.AsNumber(), s->Decimals());
    }
    return SINGLELINEEDIT::Value();
}

// Pads to the length of the text now shown. For -5 in six characters, Str gives four blanks and
// "-5"; blanks and sign become zeros, "000005", and the sign then replaces the first character:
// "-00005".
std::string RIGHTSLE::ZEROPAD() const {
    rt::Value v = VALUE();
    double n = v.IsText() ? rt::Val(v.AsText()).value : v.AsNumber();
    const int width = static_cast<int>(TextValue().size());
    const int decimals = FieldSpec() ? FieldSpec()->Decimals() : 0;
    std::string s = rt::Str(n, width, decimals);
    const bool negative = s.find('-') != std::string::npos;
    for (char& c : s) {
        if (c == ' ' || c == '-') c = '0';
        else break;
    }
    if (negative && !s.empty()) s[0] = '-';
    return s;
}

void RIGHTSLE::Value(const rt::Value& value) {
    const Kind kind = FieldKind();
    // Zero is a number and is formatted by the engine; nil, dates and blank text take the plain
    // edit's way.
    const bool shown = value.IsNumber() || (value.IsText() && !rt::Trim(value.AsText()).empty());
    if ((kind == Kind::Numeric || kind == Kind::Time) && Engine() && shown) {
        TextValue(SETFIELD(gui::ShowValue(value, FieldSpec().get()), 1));
        return;
    }
    SINGLELINEEDIT::Value(value);
}

bool RIGHTSLE::MODIFIED() const { return Edit()->isModified(); }
void RIGHTSLE::MODIFIED(bool on) { Edit()->setModified(on); }

// ---- Context menu ----

void RIGHTSLE::ShowContextMenu() {
    const gui::MenuResource* r = gui::Resources::Instance().Menu(contextMenu_);
    if (!r || r->items.empty()) return;
    QMenu menu(Edit());
    menu.setObjectName(gui::ToQt(contextMenu_));
    for (const gui::MenuItemResource& item : r->items.front().items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(gui::ToQt(item.caption));
        a->setData(item.id);
        // The loop runs to the end, so of two labels with the same id the later one counts.
        for (const MenuLabel& l : contextLabels_) {
            if (l.id != item.id) continue;
            a->setObjectName(gui::ToQt(l.label.Name()));
            a->setStatusTip(gui::ToQt(l.label.Description()));
        }
    }
    QPointer<QLineEdit> edit = Edit();
    // The highlighted item's status text goes to the field's window, as a
    // window's menu sends its items' texts to the window's status bar; the
    // closed menu clears it.
    auto showStatus = [edit](const QString& text) {
        if (!edit) return;
        QStatusTipEvent tip(text);
        QCoreApplication::sendEvent(edit, &tip);
    };
    QObject::connect(&menu, &QMenu::hovered, &menu, [showStatus](QAction* a) { showStatus(a->statusTip()); });
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [showStatus] { showStatus(QString()); });
    QAction* chosen = menu.exec(QCursor::pos());
    // A menu closed without a choice gives null and sends nothing. Id 22580, chosen in a date
    // field that may be changed, comes back to DISPATCH and writes today's date.
    if (chosen && edit) messages_->Send(gui::Event{gui::WM_COMMAND, uint64_t(chosen->data().toInt()), 0, this});
}

// ---- Popups and paste ----

void RIGHTSLE::RSLEPASTE() {
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty()) return;
    QLineEdit* edit = Edit();
    if (edit->hasSelectedText()) {
        // Messages are handled in the order posted, so the selected text is deleted before the
        // first pasted character arrives.
        gui::PostMessage(edit, gui::EM_SETSEL, uint64_t(edit->selectionStart()), edit->selectionEnd());
        gui::PostMessage(edit, gui::WM_KEYDOWN, gui::VK_DELETE);
    }
    // Each character is posted as if typed and so meets the engine's rules one by one. With a
    // comma as thousands separator, "$1,234.50" arrives as "1234.50". The unsigned cast keeps
    // characters above 127 from turning negative.
    for (char c : gui::FromQt(clip))
        if (!Has(CFORMATCHARS, c)) gui::PostMessage(edit, gui::WM_CHAR, static_cast<unsigned char>(c));
}

}  // namespace controls
