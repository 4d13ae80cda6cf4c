#pragma once
// RIGHTSLE: the picture edit field, base of the edit controls' family. It
// takes its own messages (gui/messages.h) and, by its field spec, routes
// them: numeric fields (type "N") and time fields (type "C" with "99:99" in
// the picture) type through the numeric keystroke engine; date fields keep
// "+" and "-" for stepping the date and open their popup; every field moves
// the focus on Enter, opens its popup action (SYMMETHOD) on Ctrl+Enter,
// places the caret when it gains the focus, and can carry a side button.
// DISPATCH answers 1 for a message it handled; HandOn() is the edit's own
// processing. A refused key beeps (gui::MessageBeep); no message box.
#include "controls/engine/numeric_edit.h"

#include "gui/controls.h"
#include "gui/messages.h"

#include "rdd/hyperlabel.h"
#include "runtime/value.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

class SLEBUTTON;

// Owner alignment: how the field follows its window's width.
constexpr int kAlignStretch = 1;  // the field grows and shrinks with the window
constexpr int kAlignMove = 2;     // the field moves with the window's right edge

// Command ids of the date field's context menu.
constexpr int kCmdToday = 22580;
constexpr int kCmdCalendar = 22581;

class RIGHTSLE : public gui::SINGLELINEEDIT {
public:
    RIGHTSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    RIGHTSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
    ~RIGHTSLE() override;

    // Options, readable and writable from outside.
    bool LALIGNCALENDARLEFT = true;  // the calendar opens under the left edge
    unsigned FIRSTDAYOFTHEWEEK = 99; // 99: from the user's locale
    int NDIRECTION = 1;              // Enter: 1 next field, 2 previous, other: nowhere
    std::string SYMMETHOD = "SHOWCALENDAR";  // the popup action, a method by name
    bool LSENDFROMBUTTON = false;    // the side button sent the popup request
    bool LREMEMBERPOSITION = false;  // the caret comes back where the focus left it
    int FOCUSSELECT = 2;             // placement of the caret on focus gain
    std::string CFORMATCHARS;        // dropped from pasted numbers: thousands separator, "()$ "
    // The edit's overwrite setting, as the numeric engine reads it: 0 never
    // overwrites; 1 and 2 overwrite while the Insert key's toggle is off.
    int OVERWRITE = 1;

    // Kept between keys.
    bool LALLSELECTED = false;
    bool LMINUSPENDING = false;
    int NSAVEDCARET = -1;

    long DISPATCH(const gui::Event& e) override;
    virtual void FOCUSCHANGE(bool gained);
    virtual long PROCESSENTER();
    virtual void INVALIDACTION();
    void PROCESSNUM(const gui::Event& e);
    std::string SETFIELD(std::string_view text, int factor);

    // Popups, paste and stepping.
    virtual void SHOWCALC();
    virtual void SHOWCALENDAR();             // the calendar: the date fields'
    virtual void CALKEYDOWN(const gui::Event& e);  // keypad + and -: the date fields'
    void SETORIGIN(QWidget* popup);
    void RSLEPASTE();

    // Read-only, enabling and the side button.
    void READONLY(bool on);
    bool READONLY() const { return IsReadOnly(); }
    void ENABLE();
    void DISABLE();
    void SHOW();
    void HIDE();
    virtual void DESTROY();
    void SHOWPB();
    SLEBUTTON* PB() const { return pb_; }

    rt::Value VALUE() const;
    std::string ZEROPAD() const;
    void OBEYFOCUS(bool on) { obeyFocus_ = on; }
    void PROCESSENTERKEY(bool on) { enterProcessed_ = on; }
    bool PROCESSENTERKEY() const { return enterProcessed_; }
    void DOUBLEASTODAY(bool on) { doubleAsToday_ = on; }
    bool DOUBLEASTODAY() const { return doubleAsToday_; }
    bool MODIFIED() const;
    void MODIFIED(bool on);

    // The field (kAlignStretch, kAlignMove) and its side button follow the
    // width of the owner's form; 0 when the field has no form to follow.
    int OWNERALIGNMENT(int alignment);

    using SINGLELINEEDIT::FieldSpec;
    void FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec) override;
    rt::Value Value() const override { return VALUE(); }
    // A number or time field shows a value as its picture shows it
    // ("1,234.50" under "999,999.99"); other fields as the plain edit does.
    void Value(const rt::Value& value) override;

    // Methods by name (the popup action).
    bool HasMethod(std::string_view name) const;
    bool CallMethod(std::string_view name);

    // The context menu shown on a right click: a menu resource whose first
    // popup lists the items; a chosen item reaches DISPATCH as WM_COMMAND.
    // Each item registered with a hyperlabel carries its name, and its
    // description as the status text shown while the item is highlighted,
    // as the items of a window's menu do.
    struct MenuLabel {
        int id;
        rdd::HYPERLABEL label;
    };
    void CONTEXTMENU(std::string resourceName, std::vector<MenuLabel> labels = {}) {
        contextMenu_ = std::move(resourceName);
        contextLabels_ = std::move(labels);
    }
    const std::string& CONTEXTMENU() const { return contextMenu_; }

    gui::MessageTranslator* Messages() const { return messages_.data(); }

    enum class Kind { Plain, Numeric, Time, Date };
    Kind FieldKind() const;

protected:
    // The edit's own processing of a message (SINGLELINEEDIT's DISPATCH).
    long HandOn(const gui::Event& e);
    void RegisterMethod(std::string name, std::function<void()> method);
    void SetSideButton(SLEBUTTON* button) { pb_ = button; }
    // Creates the side button with the two bitmaps: `width` pixels wide,
    // its left edge `fromRight` pixels left of the field's right edge, one
    // pixel taller than the field and reaching one pixel below it; the
    // field is narrowed by `narrowBy`.
    void MakeSideButton(const char* upBitmap, const char* downBitmap, int fromRight = 28, int width = 30,
                        int narrowBy = 30);

    // The numeric engine of a numeric or time field (nullptr for others); a
    // subclass may keep its own.
    virtual NumericEdit* Engine() { return engine_.get(); }
    // Copies the edit's text, selection and the kept flags into the engine,
    // and back, showing the text and caret and beeping for each refusal.
    void LoadEngine(NumericEdit& engine);
    void StoreEngine(NumericEdit& engine);
    // Shows a text as if typed over the whole text (undo keeps the old one).
    void WriteText(const std::string& text);

private:
    void Setup();
    void ShowContextMenu();
    void ShowEditMenu();  // a numeric or time field's own cut, copy and paste
    void CaretOnFocus();
    // A date field: leaving it shows a readable date in full and refuses
    // one that cannot be read (true: the leave is refused).
    bool DateLeft(Qt::FocusReason reason);
    bool DateReadable(std::string* full = nullptr) const;
    void Clipboard(char letter);
    int editPosition(int pos) const;

    QPointer<gui::MessageTranslator> messages_;
    std::unique_ptr<NumericEdit> engine_;
    std::map<std::string, std::function<void()>, std::less<>> methods_;
    SLEBUTTON* pb_ = nullptr;
    std::string contextMenu_;
    std::vector<MenuLabel> contextLabels_;
    bool obeyFocus_ = false;
    bool enterProcessed_ = true;
    bool doubleAsToday_ = false;
    int refusalsSeen_ = 0;
    int alignment_ = 0;
    class FormWatcher;
    QPointer<FormWatcher> watcher_;
    class EntryWatcher;
    QPointer<EntryWatcher> entryWatcher_;
};

}  // namespace controls
