#include "gui/entryfield.h"

#include "gui/cp1252.h"
#include "gui/dateentry.h"
#include "gui/entrymessage.h"
#include "gui/fieldvalue.h"
#include "gui/messages.h"
#include "gui/seams.h"
#include "gui/window.h"

#include "runtime/settings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

namespace gui {
namespace {

// The numbers a field of `whole` places before the point and `decimals`
// after it holds; a minus sign takes one of the whole places.
QRegularExpression NumberPattern(int whole, int decimals) {
    whole = std::max(1, whole);
    QString re = QStringLiteral("(-\\d{0,%1}|\\d{0,%2})").arg(whole - 1).arg(whole);
    if (decimals > 0) {
        const QString sep = QRegularExpression::escape(QString(QChar(rt::settings().decimalSep)));
        re += QStringLiteral("((\\.|%1)\\d{0,%2})?").arg(sep).arg(decimals);
    }
    return QRegularExpression(re);
}

// An input mask for a picture template with literals.
QString MaskOf(const std::string& tmpl) {
    QString mask;
    for (char c : tmpl) {
        switch (c) {
        case '9': case '#': mask += '0'; break;
        case 'A': mask += 'a'; break;
        case 'N': mask += 'n'; break;
        case 'X': case '!': mask += 'x'; break;
        default:
            if (QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\").contains(QChar(c))) mask += '\\';
            mask += QChar(c);
        }
    }
    return mask;
}

bool KeepsFocusKey(int key) {
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Return: case Qt::Key_Enter:
        return true;
    default: return false;
    }
}

// The function letters of a picture ("@!" gives "!") and its template.
void SplitPicture(const std::string& pic, std::string& functions, std::string& tmpl) {
    functions.clear();
    tmpl = pic;
    if (pic.empty() || pic[0] != '@') return;
    const auto blank = pic.find(' ');
    functions = pic.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
    tmpl = blank == std::string::npos ? std::string() : pic.substr(blank + 1);
}

}  // namespace

bool PictureMakesCapitals(const std::string& picture) {
    std::string functions, tmpl;
    SplitPicture(picture, functions, tmpl);
    return functions.find('!') != std::string::npos || tmpl.find('!') != std::string::npos;
}

EntryField::EntryField(QLineEdit* edit, bool checkOnLeave) : QObject(edit), edit_(edit), check_(checkOnLeave) {
    edit->installEventFilter(this);
    QObject::connect(edit, &QLineEdit::inputRejected, this, [] { Beep(); });
    QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!upper_) return;
        const QString up = text.toUpper();
        if (up == text) return;
        const int pos = edit_->cursorPosition();
        edit_->setText(up);
        edit_->setCursorPosition(pos);
    });
}

char EntryField::Type() const { return ValueType(spec_.get()); }
bool EntryField::TakesNewEntries() const { return !mask_ && (Type() == 'N' || Type() == 'D'); }

void EntryField::Rules(const std::string& picture, std::shared_ptr<rdd::FIELDSPEC> spec, int limit, bool upper) {
    spec_ = std::move(spec);
    const std::string pic = !picture.empty() ? picture : (spec_ ? spec_->Picture() : std::string());
    std::string functions, tmpl;
    SplitPicture(pic, functions, tmpl);
    upper_ = upper || PictureMakesCapitals(pic);

    edit_->setValidator(nullptr);
    edit_->setInputMask(QString());
    mask_ = false;
    const bool onlyNines = !tmpl.empty() && tmpl.find_first_not_of("9#.") == std::string::npos &&
                           std::count(tmpl.begin(), tmpl.end(), '.') <= 1;

    switch (Type()) {
    case 'N': {
        const int decimals = spec_->Decimals();
        int whole = std::max(1, spec_->Length() - (decimals > 0 ? decimals + 1 : 0));
        int places = decimals;
        if (onlyNines) {
            // The picture's shape, never more than the field holds.
            const auto dot = tmpl.find('.');
            whole = std::min(whole, static_cast<int>(dot == std::string::npos ? tmpl.size() : dot));
            places = std::min(places, dot == std::string::npos ? 0 : static_cast<int>(tmpl.size() - dot - 1));
        }
        edit_->setValidator(new QRegularExpressionValidator(NumberPattern(whole, places), edit_));
        edit_->setMaxLength(32767);
        break;
    }
    case 'D':
        edit_->setValidator(new DateEntryRule(edit_));
        edit_->setMaxLength(32767);
        break;
    default:
        if (!tmpl.empty() && !onlyNines) {
            edit_->setInputMask(MaskOf(tmpl));
            mask_ = true;
            maskTemplate_ = tmpl;
            break;
        }
        int width = limit > 0 ? limit : (spec_ ? spec_->Length() : 0);
        if (onlyNines) {
            edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit_));
            if (width <= 0 || static_cast<int>(tmpl.size()) < width) width = static_cast<int>(tmpl.size());
        }
        edit_->setMaxLength(width > 0 ? width : 32767);
    }
}

std::string EntryField::Text() const {
    std::string text = FromQt(edit_->text());
    if (mask_) {
        // Nothing typed into a mask reads as empty, not as its literals.
        std::string literals;
        for (char c : maskTemplate_)
            if (std::string_view("9#ANX!").find(c) == std::string_view::npos) literals.push_back(c);
        if (text.find_first_not_of(literals + " ") == std::string::npos) return {};
    }
    return text;
}

void EntryField::Show(const std::string& text) {
    // A stored text comes blank-filled to its width; shown so, it would
    // leave no room to type.
    QString t = ToQt(Type() == 'C' && !mask_ ? rt::RTrim(text) : text);
    if (upper_) t = t.toUpper();
    edit_->setText(t);
    edit_->setCursorPosition(0);
    fresh_ = true;  // a value the program shows: the first key replaces it
}

bool EntryField::Readable() const {
    if (Type() != 'N' && Type() != 'D') return true;
    return ParseValue(Text(), spec_.get()).has_value();
}

void EntryField::Reformat() {
    const std::string text = Text();
    if (rt::Trim(text).empty()) return;
    auto value = ParseValue(text, spec_.get());
    if (!value) return;
    const QString shown = ToQt(ShowValue(*value, spec_.get()));
    if (shown != edit_->text()) edit_->setText(shown);
}

void EntryField::Left() {
    if (!TakesNewEntries() || edit_->isReadOnly() || !edit_->isEnabled() || edit_->isHidden()) return;
    if (Readable()) {
        HideEntryMessage(edit_);  // a refused key's tip, now that the entry reads
        Reformat();
        return;
    }
    Refuse();
    TakeFocusBack(edit_, edit_, [this] { return Readable(); });
}

void EntryField::Refuse() {
    Beep();
    // Said where it was typed: a beep alone is not heard on most machines.
    const QString typed = edit_->text().trimmed();
    ShowEntryMessage(edit_, Type() == 'D' ? NotADateTip(typed) : QStringLiteral("%1 is not a number.").arg(typed));
}

bool EntryField::TypeIntoDate(const QString& typed) {
    // The text as it will be once the key is typed: in place of the shown
    // date when the key starts a new entry, else over the selection.
    QString text = fresh_ ? QString() : edit_->text();
    int caret = fresh_ ? 0 : edit_->cursorPosition();
    if (!fresh_ && edit_->hasSelectedText()) {
        caret = edit_->selectionStart();
        text.remove(caret, edit_->selectedText().size());
    }
    if (BlankBeforeDate(text, caret, typed)) return true;
    QString after = text;
    after.insert(caret, typed);
    int pos = caret + static_cast<int>(typed.size());
    if (edit_->validator()->validate(after, pos) == QValidator::Invalid) {
        // Refused, and said why: the shown text stays as it was.
        Beep();
        ShowEntryMessage(edit_, NotADateTip(after));
        return true;
    }
    if (fresh_) edit_->setText(QString());
    fresh_ = false;
    return false;
}

void TakeFocusBack(QObject* context, QLineEdit* edit, std::function<bool()> putRight) {
    QTimer::singleShot(0, context, [edit, putRight = std::move(putRight)] {
        QWidget* now = QApplication::focusWidget();
        if (now && WINDOW::FromWidget(now) != WINDOW::FromWidget(edit)) return;
        if (edit->isReadOnly() || !edit->isEnabled() || !edit->isVisible() || putRight()) return;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        // Selected again after any caret placement that the focus gain
        // posts (a field that places its caret on arrival).
        PostMessage(edit, EM_SETSEL, 0, -1);
    });
}

void EntryField::Arrived(Qt::FocusReason reason) {
    // Tab, Backtab, Enter and a mnemonic arrive at the field: the next key
    // starts a new entry. So does a click, once its press lands in the
    // field: a click elsewhere in the window (its frame, its form) also
    // brings the focus back here. A return from another window or a popup
    // menu leaves the entry as it stands: the clerk goes on typing where
    // the caret is. The program's own move finds the entry as the field
    // was left (see Departed).
    switch (reason) {
    case Qt::TabFocusReason: case Qt::BacktabFocusReason: case Qt::ShortcutFocusReason:
        fresh_ = TakesNewEntries();
        break;
    case Qt::MouseFocusReason: clickedInto_ = true; break;
    default: break;
    }
}

bool EntryField::Departed() {
    clickedInto_ = false;
    // The focus gone to another control of the window ends the entry:
    // whatever brings it back starts a new one, the program's own move too
    // (a read-only field made writable and given the focus). Gone to
    // another window or a popup, it comes back to the entry as it stands.
    const QWidget* now = QApplication::focusWidget();
    const bool withinWindow = now && now != edit_ && WINDOW::FromWidget(now) == WINDOW::FromWidget(edit_);
    if (withinWindow) fresh_ = TakesNewEntries();
    return withinWindow;
}

void EntryField::GoOn() { fresh_ = false; }

bool EntryField::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: Arrived(static_cast<QFocusEvent*>(event)->reason()); break;
    case QEvent::MouseButtonPress:
        if (clickedInto_) fresh_ = TakesNewEntries();
        clickedInto_ = false;
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool withinWindow = Departed();
        // The clerk's own moves (Tab, Enter, a click, a mnemonic) are held
        // up by an entry that cannot be read; the program's (a check that
        // names another field) and a switch to another window are not, and
        // a switch to another window leaves the entry as typed.
        switch (reason) {
        case Qt::TabFocusReason: case Qt::BacktabFocusReason: case Qt::MouseFocusReason: case Qt::ShortcutFocusReason:
            if (check_) Left();
            break;
        case Qt::OtherFocusReason:
            if (withinWindow && check_ && TakesNewEntries() && Readable()) Reformat();
            break;
        default: break;
        }
        break;
    }
    case QEvent::KeyPress: {
        clickedInto_ = false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A read-only field types nothing: the entry waits for the field
        // to become writable.
        if (!TakesNewEntries() || edit_->isReadOnly()) break;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter that leaves the focus here finishes the entry as
            // leaving the field does: what cannot be read is refused
            // where it was typed (the control reports no edit of it), and
            // the key goes no further: no button of the window (a dialog's
            // default one) acts on an entry refused.
            if (check_ && !Readable()) {
                Refuse();
                edit_->selectAll();
                return true;
            }
            break;
        }
        if (KeepsFocusKey(key->key())) break;
        const QString typed = key->text();
        const bool character = !typed.isEmpty() && typed[0].isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!character) {
            fresh_ = false;
            break;
        }
        if (Type() == 'D') return TypeIntoDate(typed);
        if (!fresh_) break;
        // A key the field refuses leaves the shown value, and the next one may start the entry.
        QString probe = typed;
        int pos = 0;
        if (edit_->validator() && edit_->validator()->validate(probe, pos) == QValidator::Invalid) break;
        edit_->setText(QString());
        fresh_ = false;
        break;
    }
    default: break;
    }
    return false;
}

}  // namespace gui
