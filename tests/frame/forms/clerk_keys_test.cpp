// Every add window and every browse edit window, used as a fast clerk uses
// them: keys and clicks only. What each family's own tests leave out is
// here, one table of cases across all windows of a shape: Tab reaching
// every field and Accept, Enter on a focused close button, Escape and
// Ctrl+F4, a click into a filled number before typing, a wrong date, dates
// typed with blanks or a year a digit short, a number wider than its field,
// a text longer than its field; in the grid the same entries typed into
// cells. Each entry control and column is found
// from the window itself, so a window added later is covered by one line.
#include "frame_fixture.h"

#include "frame/forms/add_form.h"
#include "frame/forms/browse_form.h"
#include "frame/session.h"

#include "gui/controls.h"
#include "gui/databrowser.h"
#include "gui/datadialog.h"
#include "gui/entrymessage.h"
#include "runtime/date.h"
#include "tables/registry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace frametest {
namespace {

struct Win {
    const char* className;
    int menuItem;       // 0: opened by its class name
    const char* table;  // a browse window's table
};
void PrintTo(const Win& w, std::ostream* os) { *os << w.className; }

const Win kAddWindows[] = {
    {"NEW_DEALER", 24868}, {"ADDETCH", 24857},   {"ADDTIRE", 24864},    {"ADDDENT", 24862},
    {"ADDPRE_PAY", 24863}, {"ADDAUTOSAVE", 24865}, {"ADDCOOLSOURCE", 0}, {"ADDPAINT", 24866},
    {"ADDFIT", 24867},     {"ADD_CREDIT", 24859}, {"ADD_CANCEL", 24860}, {"ADD_GAP", 24861},
    {"ADDGAP", 0},         {"ADD_GAP_PIN", 0},
};

const Win kBrowseWindows[] = {
    {"EDIT_DEALER", 24881, "NAME"},   {"EDITTIRE", 24877, "TIRE"},         {"EDITDENT", 24875, "DENT"},
    {"EDITPRE_PAY", 24876, "PRE_PAY"}, {"EDITAUTOSAVE", 24878, "AUTOSAVE"}, {"EDITCOOLSOURCE", 0, "COOLSOURCE"},
    {"EDITPAINT", 24879, "PAINT"},    {"EDITFIT", 24880, "XFIT"},          {"EDITCREDIT", 24873, "ZARVO"},
    {"EDITGAP", 24874, "GAP"},        {"EDITGAP_SG", 0, "GAP_SG"},         {"EDIT_GAP_PIN", 0, "GAP_PIN"},
};

std::string Upper(std::string s) {
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// The digits of a number's text, without sign, point and blanks.
std::string Digits(const std::string& s) {
    std::string out;
    for (char ch : s)
        if (std::isdigit(static_cast<unsigned char>(ch))) out += ch;
    return out;
}

double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Keys that would make a number wider than its field are refused one by
// one: what a field shows of "123456789012.345" is some leading digits of
// the whole part and some leading digits of the decimals.
bool TakenFromTheFront(const std::string& typed, const std::string& shown) {
    const auto split = [](const std::string& s) {
        const size_t point = s.find('.');
        return std::pair{Digits(s.substr(0, point)), point == std::string::npos ? "" : Digits(s.substr(point))};
    };
    const auto [typedWhole, typedCents] = split(typed);
    const auto [shownWhole, shownCents] = split(shown);
    return !shownWhole.empty() && typedWhole.rfind(shownWhole, 0) == 0 && typedCents.rfind(shownCents, 0) == 0;
}

// What a clerk types to fill a character field past its end: digits where
// its picture takes digits only.
std::string TooLong(const rdd::FIELDSPEC& spec) {
    const bool digits = spec.Picture().find('9') != std::string::npos;
    return std::string(spec.Length() + 5, digits ? '7' : 'W');
}

// How many characters a clerk can type into a field: the positions of its
// picture's template where it has one (literals aside), else its length.
size_t Positions(const rdd::FIELDSPEC& spec) {
    const std::string& picture = spec.Picture();
    const std::string tmpl = picture.empty() || picture[0] != '@' ? picture
                             : picture.find(' ') == std::string::npos ? std::string()
                                                                      : picture.substr(picture.find(' ') + 1);
    if (tmpl.empty()) return size_t(spec.Length());
    return size_t(std::count_if(tmpl.begin(), tmpl.end(),
                                [](char c) { return std::string_view("9#ANX!").find(c) != std::string_view::npos; }));
}

// Dates as a clerk may type them: stored as typed, or refused.
struct DateTyped {
    const char* typed;
    const char* stored;  // "" when refused
};
const DateTyped kDates[] = {
    {" 03/07/2006", "03/07/2006"},  // a blank first
    {"3 7 06", "03/07/2006"},       // blanks between, a two-digit year
    {"03/07/200", ""},              // a year with a digit short
};

class ClerkTest : public FrameTest {
protected:
    ClerkTest() {
        rt::SetTodayForTesting(rt::Date::FromYmd(2006, 3, 9));
        rt::SetEpoch(2000);  // as the program sets it
        frame::CURRENT_DLR_ID = 12;
        AddDealer(12, "BAYSIDE AUTO", "AB12");
    }
    gui::DATAWINDOW* Open(const Win& w) {
        if (w.menuItem) Shell()->MenuCommand(w.menuItem);
        else Shell()->DispatchEvent(w.className);
        gui::DATAWINDOW* found = nullptr;
        for (gui::WINDOW* c : Shell()->ChildWindows())
            if (auto* d = dynamic_cast<gui::DATAWINDOW*>(c); d && d->Name() == w.className) found = d;
        if (found) {
            QWidget* top = found->Handle()->window();
            top->activateWindow();
            (void)QTest::qWaitForWindowActive(top);
        }
        return found;
    }
    // The entry fields a clerk types into: shown and writable.
    static std::vector<gui::SINGLELINEEDIT*> Entries(gui::WINDOW& w, char type) {
        std::vector<gui::SINGLELINEEDIT*> out;
        for (const auto& c : w.Controls())
            if (auto* e = dynamic_cast<gui::SINGLELINEEDIT*>(c.get());
                e && e->IsVisible() && !e->IsReadOnly() && e->Edit()->isEnabled() && e->FieldSpec() &&
                (type == 0 || e->FieldSpec()->ValType() == type))
                out.push_back(e);
        return out;
    }
    static void ClickInto(QLineEdit* edit) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    }
    static void Press(gui::DATAWINDOW& w, int key, Qt::KeyboardModifiers mods = {}) {
        QWidget* f = w.Handle()->window()->focusWidget();
        QTest::keyClick(f ? f : w.Handle(), Qt::Key(key), mods);
        Settle();
    }
};

class ClerkAdd : public ClerkTest, public ::testing::WithParamInterface<Win> {
protected:
    void SetUp() override {
        window_ = Open(GetParam());
        ASSERT_NE(window_, nullptr) << GetParam().className;
        form_ = dynamic_cast<forms::AddWindowBase*>(window_.data());
        ASSERT_NE(form_, nullptr);
        table_ = form_->Description().tableClass;
        rows_ = FileRows(table_.c_str());
    }
    bool Closed() const { return !window_ || window_->IsClosed() || !window_->Handle()->isVisible(); }
    QPointer<gui::DATAWINDOW> window_;
    forms::AddWindowBase* form_ = nullptr;
    std::string table_;
    long rows_ = 0;
};

TEST_P(ClerkAdd, TabReachesEveryFieldAndAccept) {
    std::set<std::string> seen;
    const std::string start = Focused(*window_);
    for (int i = 0; i < 60; ++i) {
        Press(*window_, Qt::Key_Tab);
        const std::string now = Focused(*window_);
        if (now == start) break;
        seen.insert(now);
    }
    seen.insert(start);
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 0)) EXPECT_TRUE(seen.count(e->Name())) << e->Name();
    EXPECT_TRUE(seen.count(form_->Description().acceptMethod)) << ::testing::PrintToString(seen);
}

TEST_P(ClerkAdd, EnterOnTheFocusedCloseButtonClosesAndStoresNothing) {
    gui::CONTROL* close = window_->Control(form_->Description().closeMethod);
    ASSERT_NE(close, nullptr);
    close->SetFocus();
    QTest::keyClick(close->Handle(), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(FileRows(table_.c_str()), rows_);
    EXPECT_TRUE(boxes_.Shown().empty());
}

// Enter on the focused Accept presses it: on an empty form the first check
// speaks, once, and nothing is stored.
TEST_P(ClerkAdd, EnterOnTheFocusedAcceptPressesIt) {
    gui::CONTROL* accept = window_->Control(form_->Description().acceptMethod);
    ASSERT_NE(accept, nullptr);
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 0)) Type(*window_, e->Name().c_str(), "");
    accept->SetFocus();
    QTest::keyClick(accept->Handle(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(boxes_.Shown().size(), 1u) << ::testing::PrintToString(Texts(boxes_.Shown()));
    EXPECT_EQ(FileRows(table_.c_str()), rows_);
    EXPECT_FALSE(Closed());
}

TEST_P(ClerkAdd, EscapeAndCtrlF4CloseWithoutStoring) {
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 'C')) Type(*window_, e->Name().c_str(), "X");
    Entries(*window_, 0).front()->SetFocus();
    Press(*window_, Qt::Key_Escape);
    const bool dialog = dynamic_cast<gui::DATADIALOG*>(window_.data()) != nullptr;
    if (!Closed()) {
        ASSERT_FALSE(dialog) << "Escape leaves the dialog open";
        Press(*window_, Qt::Key_F4, Qt::ControlModifier);
    }
    EXPECT_TRUE(Closed());
    EXPECT_EQ(FileRows(table_.c_str()), rows_);
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
}

// A number field shows 0 or 0.00; a click into it and the keys replace that.
TEST_P(ClerkAdd, AClickIntoAFilledNumberThenTheKeysGiveWhatWasTyped) {
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 'N')) {
        const bool cents = e->FieldSpec()->Decimals() == 2;
        const std::string typed = cents ? "125.50" : std::string("36").substr(0, e->FieldSpec()->Length());
        ClickInto(e->Edit());
        QTest::keyClicks(e->Edit(), QString::fromLatin1(typed.c_str()));
        QTest::keyClick(e->Edit(), Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(window_->FieldGet(e->Name()).AsNumber(), Number(typed)) << e->Name() << " shows "
                                                                                 << e->TextValue();
    }
}

TEST_P(ClerkAdd, AWrongDateIsRefusedWhereItIsTyped) {
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 'D')) {
        boxes_.Clear();
        ClickInto(e->Edit());
        e->Edit()->selectAll();
        QTest::keyClicks(e->Edit(), "13/45/2006");
        QTest::keyClick(e->Edit(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(Focused(*window_), e->Name()) << "the focus left a wrong date";
        EXPECT_FALSE(e->Readable()) << e->Name() << " shows " << e->TextValue();
        EXPECT_EQ(gui::EntryMessage(e->Edit()), "13/45/2006 is not a date. Type it as MM/DD/YYYY.") << e->Name();
        Click(*window_, form_->Description().acceptMethod);
        EXPECT_EQ(FileRows(table_.c_str()), rows_) << e->Name();
        EXPECT_FALSE(boxes_.Shown().empty()) << e->Name();
        Type(*window_, e->Name().c_str(), "");
    }
}

TEST_P(ClerkAdd, EveryDateFieldStoresTheDateTypedOrSaysWhy) {
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 'D'))
        for (const DateTyped& d : kDates) {
            SCOPED_TRACE(e->Name() + " \"" + d.typed + "\"");
            ClickInto(e->Edit());
            e->Edit()->selectAll();
            QTest::keyClicks(e->Edit(), d.typed);
            QTest::keyClick(e->Edit(), Qt::Key_Tab);
            Settle();
            const bool refused = !*d.stored;
            EXPECT_EQ(Focused(*window_) == e->Name(), refused);
            EXPECT_EQ(window_->FieldGet(e->Name()).AsDate().ToString(), refused ? rt::Date().ToString() : d.stored);
            EXPECT_EQ(gui::EntryMessage(e->Edit()).isEmpty(), !refused);
            Type(*window_, e->Name().c_str(), "");
        }
}

// Keys that would make a number wider than its field are refused: what is
// shown is what the field holds, never stars, never cut or rounded later.
TEST_P(ClerkAdd, ANumberTooWideStopsAtItsField) {
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 'N')) {
        const std::string typed = e->FieldSpec()->Decimals() ? "123456789012.345" : "123456789012";
        Type(*window_, e->Name().c_str(), typed);
        QTest::keyClick(e->Edit(), Qt::Key_Tab);
        const std::string shown = e->TextValue();
        EXPECT_EQ(shown.find('*'), std::string::npos) << e->Name();
        EXPECT_TRUE(TakenFromTheFront(typed, shown)) << e->Name() << " shows " << shown;
        EXPECT_EQ(window_->FieldGet(e->Name()).AsNumber(), Number(shown))
            << e->Name() << " holds " << window_->FieldGet(e->Name()).ToString() << " shows " << shown;
        EXPECT_LE(int(rt::Trim(shown).size()), e->FieldSpec()->Length()) << e->Name();
    }
}

TEST_P(ClerkAdd, ATextTooLongStopsAtItsField) {
    for (gui::SINGLELINEEDIT* e : Entries(*window_, 'C')) {
        const std::string typed = TooLong(*e->FieldSpec());
        Type(*window_, e->Name().c_str(), typed);
        const std::string shown = Upper(rt::RTrim(e->TextValue()));
        EXPECT_EQ(Digits(shown).size() + std::count(shown.begin(), shown.end(), 'W'), Positions(*e->FieldSpec()))
            << e->Name() << " shows " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ClerkAdd, ::testing::ValuesIn(kAddWindows),
                         [](const auto& info) { return std::string(info.param.className); });

class ClerkBrowse : public ClerkTest, public ::testing::WithParamInterface<Win> {
protected:
    void SetUp() override {
        // The window's table needs rows before the window opens.
        const std::string table = GetParam().table;
        auto t = tables::MakeTable(table);
        ASSERT_TRUE(t && !t->Status()) << table;
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(t->Append());
        t->Commit();
        t->Close();
        // A work area that holds the widest grid whole (a child window opens
        // no larger than the work area).
        Shell()->Handle()->resize(1280, 1024);
        window_ = Open(GetParam());
        ASSERT_NE(window_, nullptr) << GetParam().className;
        browser_ = window_->Browser();
        ASSERT_NE(browser_, nullptr);
        view_ = browser_->View();
        ASSERT_GE(browser_->RowCount(), 2);
    }
    // The cell's editor after F2, its text chosen; nullptr when none.
    QLineEdit* EditCell(int row, int column) {
        view_->setFocus();
        view_->setCurrentIndex(view_->model()->index(row, column));
        QTest::keyClick(view_, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor) editor->selectAll();
        return editor;
    }
    std::string Cell(int row, int column) const {
        QAbstractItemModel* m = view_->model();
        return rt::Trim(m->data(m->index(row, column), Qt::DisplayRole).toString().toStdString());
    }
    std::string Stored(int row, const std::string& field) const {
        auto t = tables::MakeTable(GetParam().table, rt::Value(), rt::Value(true), rt::Value(true));
        t->GoTop();
        for (int i = 0; i < row; ++i) t->SkipNext();
        return rt::Trim(t->FieldGet(field).ToString());
    }
    // The shown, writable columns: their number from 0 and their field spec.
    std::vector<std::pair<int, gui::DATACOLUMN*>> Columns() const {
        std::vector<std::pair<int, gui::DATACOLUMN*>> out;
        for (int i = 0; i < browser_->ColumnCount(); ++i) {
            gui::DATACOLUMN* c = browser_->GetColumn(i + 1);
            if (!view_->isColumnHidden(i) && c->FieldSpec()) out.push_back({i, c});
        }
        return out;
    }
    QPointer<gui::DATAWINDOW> window_;
    gui::DATABROWSER* browser_ = nullptr;
    QTableView* view_ = nullptr;
};

// Every cell typed too long, too wide or with a wrong date: the cell and
// the file agree afterwards, nothing is stored cut, rounded or as stars.
TEST_P(ClerkBrowse, EveryCellTypedBeyondItsFieldStoresWhatItShows) {
    for (auto [column, c] : Columns()) {
        const std::string field = c->HyperLabel().Name();
        const char type = c->FieldSpec()->ValType();
        const std::string typed = type == 'D'   ? "13/45/2006"
                                  : type == 'N' ? (c->FieldSpec()->Decimals() ? "123456789012.345" : "123456789012")
                                                : TooLong(*c->FieldSpec());
        boxes_.Clear();
        QLineEdit* editor = EditCell(0, column);
        ASSERT_NE(editor, nullptr) << field;
        QTest::keyClicks(editor, QString::fromLatin1(typed.c_str()));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        const std::string shown = Cell(0, column), stored = Stored(0, field);
        EXPECT_EQ(shown.find('*'), std::string::npos) << field;
        if (type == 'D') {
            EXPECT_FALSE(boxes_.Shown().empty()) << field << " took " << shown;
            EXPECT_EQ(stored, rt::Trim(rt::Value(rt::Date()).ToString())) << field;
        } else if (type == 'N') {
            EXPECT_TRUE(TakenFromTheFront(typed, shown)) << field << " shows " << shown;
            EXPECT_EQ(Number(stored), Number(shown)) << field << " stored " << stored;
        } else {
            // A column with a check of its own may refuse the text, with a message.
            if (boxes_.Shown().empty()) { EXPECT_EQ(int(shown.size()), c->FieldSpec()->Length()) << field << " shows " << shown; }
            EXPECT_EQ(Upper(stored), Upper(shown)) << field;
        }
        if (auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(open, Qt::Key_Escape);
        Settle();
    }
}

TEST_P(ClerkBrowse, EveryDateCellStoresTheDateTypedOrRefusesIt) {
    for (auto [column, c] : Columns()) {
        if (c->FieldSpec()->ValType() != 'D') continue;
        const std::string field = c->HyperLabel().Name();
        for (const DateTyped& d : kDates) {
            SCOPED_TRACE(field + " \"" + d.typed + "\"");
            const std::string before = Stored(1, field);
            boxes_.Clear();
            QLineEdit* editor = EditCell(1, column);
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, d.typed);
            QTest::keyClick(editor, Qt::Key_Return);
            Settle();
            EXPECT_EQ(Stored(1, field), *d.stored ? d.stored : before);
            EXPECT_EQ(boxes_.Shown().empty(), *d.stored != 0);
            if (auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(open, Qt::Key_Escape);
            Settle();
        }
    }
}

// The window opens wide enough to show every column whole.
TEST_P(ClerkBrowse, EveryColumnIsShownWhole) {
    Settle();
    int columns = 0;
    for (int i = 0; i < browser_->ColumnCount(); ++i)
        if (!view_->isColumnHidden(i)) columns += view_->columnWidth(i);
    EXPECT_GE(view_->viewport()->width(), columns);
    // Each heading fits its column.
    const QFontMetrics heading = view_->horizontalHeader()->fontMetrics();
    for (int i = 0; i < browser_->ColumnCount(); ++i) {
        if (!view_->isColumnHidden(i)) {
            EXPECT_GE(view_->columnWidth(i),
                      heading.horizontalAdvance(QString::fromStdString(browser_->GetColumn(i + 1)->Caption())))
                << browser_->GetColumn(i + 1)->Caption();
        }
    }
    // ... and the window shows the whole grid.
    QWidget* frame = window_->Handle();
    const QPoint right = view_->viewport()->mapTo(frame, QPoint(columns, 0));
    EXPECT_LE(right.x(), frame->width()) << "the window is " << frame->width() << " wide";
}

// A number cell never written (it shows empty), typed into, holds the typed value.
TEST_P(ClerkBrowse, ANumberCellCorrectedByTheKeysHoldsWhatWasTyped) {
    for (auto [column, c] : Columns()) {
        if (c->FieldSpec()->ValType() != 'N' || c->FieldSpec()->Decimals() != 2) continue;
        const std::string field = c->HyperLabel().Name();
        QLineEdit* editor = EditCell(1, column);
        ASSERT_NE(editor, nullptr) << field;
        QTest::keyClicks(editor, "125.50");
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        EXPECT_EQ(Stored(1, field), "125.50") << field;
        EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    }
}

TEST_P(ClerkBrowse, EscapeLeavesTheWindowAndCtrlF4ClosesIt) {
    const long rows = VisibleRows(GetParam().table);
    view_->setFocus();
    Press(*window_, Qt::Key_Escape);
    EXPECT_TRUE(boxes_.Shown().empty());
    const bool dialog = dynamic_cast<gui::DATADIALOG*>(window_.data()) != nullptr;
    if (window_ && !window_->IsClosed() && window_->Handle()->isVisible()) {
        ASSERT_FALSE(dialog) << "Escape leaves the dialog open";
        Press(*window_, Qt::Key_F4, Qt::ControlModifier);
    }
    EXPECT_TRUE(!window_ || window_->IsClosed() || !window_->Handle()->isVisible());
    EXPECT_EQ(VisibleRows(GetParam().table), rows);
}

// A text cell that holds its whole width, opened and left with Enter, keeps
// every character: the cell editor never holds less than the field.
TEST_P(ClerkBrowse, AFullTextCellOpenedAndLeftKeepsItsValue) {
    for (auto [column, c] : Columns()) {
        if (c->FieldSpec()->ValType() != 'C' || c->FieldSpec()->Picture().find('9') != std::string::npos ||
            c->Picture().find('9') != std::string::npos)
            continue;
        const std::string field = c->HyperLabel().Name();
        std::string full;
        for (int i = 0; int(full.size()) < c->FieldSpec()->Length(); ++i) full += char('A' + i % 26);
        {
            auto t = tables::MakeTable(GetParam().table);
            t->GoTop();
            t->FieldPut(field, rt::Value(full));
            t->Commit();
            t->Close();
        }
        browser_->Refresh();
        Settle();
        QLineEdit* editor = EditCell(0, column);
        ASSERT_NE(editor, nullptr) << field;
        editor->deselect();
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        EXPECT_EQ(Stored(0, field), full) << field;
        EXPECT_EQ(Cell(0, column), full) << field;
    }
}

// A text cell takes small letters as its field spec's picture says: in
// capitals under "@!", else as typed. The form's own pictures stay on the
// form ("doe" typed into a grid cell whose form edit has "@!" stays "doe").
TEST_P(ClerkBrowse, ATextCellTypedInSmallLettersIsStoredAsItsFieldSpecSays) {
    for (auto [column, c] : Columns()) {
        const rdd::FIELDSPEC& spec = *c->FieldSpec();
        if (spec.ValType() != 'C' || spec.Picture().find('9') != std::string::npos) continue;
        const std::string field = c->HyperLabel().Name();
        const std::string typed = std::string("doe").substr(0, size_t(spec.Length()));
        QLineEdit* editor = EditCell(1, column);
        ASSERT_NE(editor, nullptr) << field;
        QTest::keyClicks(editor, QString::fromLatin1(typed.c_str()));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        const bool capitals = spec.Picture().find('!') != std::string::npos;
        if (!boxes_.Shown().empty()) {
            // A column's own check refused the small letters, aloud: nothing
            // of them is stored.
            EXPECT_NE(rt::Upper(Stored(1, field)), Upper(typed)) << field;
            if (auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(open, Qt::Key_Escape);
            boxes_.Clear();
            Settle();
            continue;
        }
        EXPECT_EQ(Stored(1, field), capitals ? Upper(typed) : typed) << field << " under \"" << spec.Picture() << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ClerkBrowse, ::testing::ValuesIn(kBrowseWindows),
                         [](const auto& info) { return std::string(info.param.className); });

}  // namespace
}  // namespace frametest
