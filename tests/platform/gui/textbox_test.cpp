// Message boxes: styles decoded into buttons, icon and default button; the
// real box shows plain text and answers Enter with its default button; the
// seam records and answers as scripted; a dialog whose window is deleted
// while it is up answers Cancel.
#include "gui/boxreport.h"
#include "gui/boxtext.h"
#include "gui/opendialog.h"
#include "gui/printingdevice.h"
#include "gui/textbox.h"
#include "gui/testing.h"

#include "testwindows.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    unsigned style;
    std::vector<int> buttons;
    gui::BoxIcon icon;
    int defaultButton;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style 0x" << std::hex << c.style; }

class DecodeTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(DecodeTest, StyleGivesButtonsIconAndDefault) {
    const StyleCase& c = GetParam();
    gui::MessageBoxRequest r = gui::DecodeMessageBox(nullptr, "t", "x", c.style);
    EXPECT_EQ(r.buttons, c.buttons);
    EXPECT_EQ(r.icon, c.icon);
    EXPECT_EQ(r.defaultButton, c.defaultButton);
}

INSTANTIATE_TEST_SUITE_P(Styles, DecodeTest,
    ::testing::Values(
        StyleCase{0x24, {gui::IDYES, gui::IDNO}, gui::BoxIcon::Question, gui::IDYES},
        StyleCase{0x124, {gui::IDYES, gui::IDNO}, gui::BoxIcon::Question, gui::IDNO},
        StyleCase{0x23, {gui::IDYES, gui::IDNO, gui::IDCANCEL}, gui::BoxIcon::Question, gui::IDYES},
        StyleCase{0x40, {gui::IDOK}, gui::BoxIcon::Information, gui::IDOK},
        StyleCase{0x10, {gui::IDOK}, gui::BoxIcon::Stop, gui::IDOK},
        StyleCase{0x30, {gui::IDOK}, gui::BoxIcon::Exclamation, gui::IDOK},
        StyleCase{0x200, {gui::IDOK}, gui::BoxIcon::None, gui::IDOK}));  // no third button: the first

// Runs `check` on the modal box once it is up, then presses Enter in it.
int ShowAndPressEnter(gui::TEXTBOX& box, const std::function<void(QMessageBox&)>& check) {
    QTimer::singleShot(0, [check] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(m, nullptr);
        check(*m);
        QTest::keyClick(m, Qt::Key_Return);
    });
    return box.Show();
}

TEST(TextBox, ShowsTextPlainAndEnterAnswersTheDefaultButton) {
    gui::testing::EnsureApplication();
    gui::TEXTBOX box(nullptr, "Select", "<b>O'Brien & Sons</b>\nline 2");
    box.Type(0x124);
    int answer = ShowAndPressEnter(box, [](QMessageBox& m) {
        EXPECT_EQ(m.textFormat(), Qt::PlainText);
        EXPECT_EQ(m.text(), "<b>O'Brien & Sons</b>\nline 2");
        EXPECT_EQ(m.windowTitle(), "Select");
        EXPECT_EQ(m.icon(), QMessageBox::Question);
        EXPECT_EQ(m.buttons().size(), 2);
        EXPECT_EQ(m.defaultButton(), m.button(QMessageBox::No));
    });
    EXPECT_EQ(answer, gui::IDNO);
}

TEST(TextBox, WindowsTextIsConvertedAtTheEdge) {
    gui::testing::EnsureApplication();
    gui::TEXTBOX box(nullptr, "Information", "Price \x80 5");
    box.Type(0x40);
    int answer = ShowAndPressEnter(box, [](QMessageBox& m) {
        EXPECT_EQ(m.text(), QString::fromUtf8("Price \u20AC 5"));
        EXPECT_EQ(m.icon(), QMessageBox::Information);
    });
    EXPECT_EQ(answer, gui::IDOK);
}

// A box without an owner belongs to the program's window: for the window
// manager a dialog of it, with no minimise or maximise box and no icons on
// its buttons, centred over it.
TEST(TextBox, IsADialogOfTheProgramsWindowCentredOverIt) {
    gui::testing::EnsureApplication();
    QMainWindow shell;
    shell.setGeometry(100, 100, 600, 400);
    shell.show();
    shell.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    gui::TEXTBOX box(nullptr, "Error", "That is not a valid date.");
    box.Type(0x30);
    ShowAndPressEnter(box, [&shell](QMessageBox& m) {
        EXPECT_EQ(m.parentWidget(), &shell);
        EXPECT_TRUE(m.windowFlags() & Qt::Dialog);
        EXPECT_FALSE(m.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        for (QAbstractButton* b : m.buttons()) EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
        EXPECT_LE((m.frameGeometry().center() - shell.frameGeometry().center()).manhattanLength(), 4);
    });
}

// A box opened with no owner by a window's method is that window's, even
// while another window of the program is the active one (the window manager
// not yet back to it): closed, the box gives the keys back to it.
class BoxingForm : public guitest::TestForm {
public:
    BoxingForm() : TestForm(nullptr) {
        RegisterMethod("PBINFO", [this] {
            gui::TEXTBOX box(nullptr, "Quennet", "The dealer was not changed.");
            box.Type(0x40);
            ShowAndPressEnter(box, [this](QMessageBox& m) { parent = m.parentWidget(); });
        });
    }
    QWidget* parent = nullptr;
};

TEST(TextBox, OpenedByAWindowsMethodIsThatWindowsWhateverWindowIsActive) {
    gui::testing::EnsureApplication();
    QMainWindow shell;
    shell.setGeometry(100, 100, 600, 400);
    shell.show();
    BoxingForm form;
    form.Show();
    shell.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    ASSERT_TRUE(form.CallMethod("PBINFO"));
    EXPECT_EQ(form.parent, form.Handle()->window());
}

// A text shorter than the title ("Yes" in an "Information" box) still
// gives a box wide enough for the title in bold beside a title bar's icon
// and buttons: a window manager's title bar would cut it otherwise.
TEST(TextBox, IsAsWideAsItsTitleNeedsWhateverItsText) {
    gui::testing::EnsureApplication();
    for (const char* title : {"Information", " Select No or Yes", "Select Yes, No or Cancel"}) {
        gui::TEXTBOX box(nullptr, title, "Yes");
        box.Type(0x40);
        ShowAndPressEnter(box, [title](QMessageBox& m) {
            QFont bold = m.font();
            bold.setBold(true);
            const int room = QFontMetrics(bold).horizontalAdvance(QString::fromLatin1(title)) +
                             8 * QFontMetrics(m.font()).height();
            EXPECT_GE(m.width(), room) << title;
        });
    }
}

// Every box shows its whole text and its buttons, inside the screen,
// whatever its title: the rectangle the text is drawn in holds the room the
// text needs at that rectangle's width. A long text is wrapped to lines a
// person can read, not one line as wide as the screen. A text taller than
// the screen is in view as far as the screen leaves room, the rest
// scrolls into view, and the buttons stay in the box.
struct WholeTextCase {
    const char* name;
    std::string text;
    bool scrolls = false;
};
void PrintTo(const WholeTextCase& c, std::ostream* os) { *os << c.name; }

const char* const kTitles[] = {"Error", "Information", "Select Yes, No or Cancel"};
const unsigned kStyles[] = {gui::MB_ICONEXCLAMATION, gui::MB_ICONINFORMATION,
                            gui::MB_YESNOCANCEL | gui::MB_ICONQUESTION};

class WholeTextTest : public ::testing::TestWithParam<WholeTextCase> {};

// A text of `count` lines; eighty are more than a screen holds.
std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "Line " + std::to_string(i) + " of the batch: contract E-" + std::to_string(10400 + i) +
                ", JOHN SMITH, 199.00" + (i < count ? "\n" : "");
    return text;
}

TEST_P(WholeTextTest, IsShownWholeUnderEveryTitle) {
    gui::testing::EnsureApplication();
    const std::string& text = GetParam().text;
    for (size_t i = 0; i < std::size(kTitles); ++i) {
        gui::TEXTBOX box(nullptr, kTitles[i], text);
        box.Type(kStyles[i]);
        ShowAndPressEnter(box, [&](QMessageBox& m) {
            const gui::ShownBox shown = gui::MeasureShownBox(m);
            EXPECT_EQ(shown.text.toStdString(), text) << kTitles[i];
            EXPECT_LE(shown.needed.width(), shown.whole.width()) << kTitles[i];
            EXPECT_LE(shown.needed.height(), shown.whole.height()) << kTitles[i];
            EXPECT_EQ(shown.shown.width(), shown.whole.width()) << kTitles[i];
            EXPECT_EQ(shown.scrolls, GetParam().scrolls) << kTitles[i];
            if (GetParam().scrolls) EXPECT_LT(shown.shown.height(), shown.needed.height()) << kTitles[i];
            else EXPECT_EQ(shown.shown.height(), shown.whole.height()) << kTitles[i];
            EXPECT_TRUE(shown.inside) << kTitles[i];
            EXPECT_LE(shown.shown.width(), 80 * QFontMetrics(m.font()).averageCharWidth()) << kTitles[i];
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeTextTest,
    ::testing::Values(
        WholeTextCase{"Short", "Yes"},
        WholeTextCase{"OneLine", "Customer Name needs to be filled in!"},
        WholeTextCase{"LongLine",
            "No transfer file was created, because the Etch account \"AB12\" of the current dealer is not one that "
            "the etch provider accepts; correct it in the dealer's record and make the file again."},
        WholeTextCase{"LongWords",
            "The print did not go to a printer. It is saved in /home/clerk/Documents/quennet/reports/"
            "AB12_12132026_AFI_Etch_report_of_the_current_dealers_batch_for_the_month_of_December.pdf"},
        WholeTextCase{"SeveralLines",
            "The Etch Database is NOT indexed\n\nThe index file ETCH.NTX could not be written in the data folder, "
            "because the disk is full or the folder may not be written to.\nFree some room and index again."},
        WholeTextCase{"EightyLines", Lines(80), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys that move through a text scroll a text taller than the screen
// (here more than two screens) while the default button keeps the focus;
// Enter still answers with it.
TEST(TextBox, ATextTallerThanTheScreenScrollsByKeys) {
    gui::testing::EnsureApplication();
    gui::TEXTBOX box(nullptr, "Select Yes or No", Lines(240));
    box.Type(gui::MB_YESNO | gui::MB_ICONQUESTION);
    const int answer = ShowAndPressEnter(box, [](QMessageBox& m) {
        const gui::BoxTextArea* area = gui::BoxTextArea::Of(m);
        ASSERT_NE(area, nullptr);
        const QScrollBar& bar = *area->verticalScrollBar();
        ASSERT_GT(bar.maximum(), 0);
        const int line = bar.singleStep(), page = bar.pageStep(), last = bar.maximum();
        ASSERT_GT(line, 0);
        ASSERT_GT(last, line + page);
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int at;  // where the text is scrolled to then
        };
        const Step steps[] = {{Qt::Key_Down, Qt::NoModifier, line},
                              {Qt::Key_PageDown, Qt::NoModifier, line + page},
                              {Qt::Key_End, Qt::NoModifier, last},
                              {Qt::Key_PageDown, Qt::NoModifier, last},
                              {Qt::Key_Up, Qt::NoModifier, last - line},
                              {Qt::Key_PageUp, Qt::NoModifier, last - line - page},
                              {Qt::Key_Home, Qt::ControlModifier, 0},
                              {Qt::Key_End, Qt::ControlModifier, last},
                              {Qt::Key_Home, Qt::NoModifier, 0},
                              {Qt::Key_Up, Qt::NoModifier, 0}};
        for (const Step& s : steps) {
            ASSERT_EQ(m.focusWidget(), m.defaultButton());
            QTest::keyClick(m.focusWidget(), s.key, s.modifiers);
            EXPECT_EQ(bar.value(), s.at) << QKeySequence(s.key | s.modifiers).toString().toStdString();
        }
    });
    EXPECT_EQ(answer, gui::IDYES);
}

TEST(TextBox, TheSeamRecordsAndAnswersAsScripted) {
    gui::testing::EnsureApplication();
    gui::testing::ScriptedMessageBoxes boxes;
    boxes.Answer(gui::IDCANCEL);
    gui::TEXTBOX first(nullptr, "One", "a");
    first.Type(0x23);
    gui::TEXTBOX second(nullptr, "Two", "b");
    second.Type(0x124);
    EXPECT_EQ(first.Show(), gui::IDCANCEL);
    EXPECT_EQ(second.Show(), gui::IDNO);  // nothing scripted: the default button
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].caption, "One");
    EXPECT_EQ(boxes.Shown()[1].text, "b");
    EXPECT_EQ(boxes.Shown()[1].style, 0x124u);
}

// A window deleted while a dialog placed over it is up takes the dialog with
// it (as a timer's code may do): the caller hears Cancel, and nothing frees
// an object that the caller still holds.
struct GoneCase {
    const char* name;
    std::function<bool(gui::WINDOW*)> answersCancel;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class GoneOwnerTest : public ::testing::TestWithParam<GoneCase> {};

TEST_P(GoneOwnerTest, TheCallerHearsCancel) {
    gui::testing::EnsureApplication();
    QPointer<guitest::TestForm> form = new guitest::TestForm(nullptr);
    form->Show();
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++ticks < 300) return;
        poll.stop();
        if (modal) delete form.data();
        else form->Destroy();  // no dialog came up: end the case
    });
    poll.start(10);
    EXPECT_TRUE(GetParam().answersCancel(form));
    EXPECT_TRUE(form.isNull());
    delete form.data();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, GoneOwnerTest,
    ::testing::Values(
        GoneCase{"MessageBox",
            [](gui::WINDOW* owner) {
                gui::TEXTBOX box(owner, "Information", "x");
                box.Type(gui::MB_YESNO);
                return box.Show() == gui::IDCANCEL;
            }},
        GoneCase{"OpenWithReadOnlyBox",
            [](gui::WINDOW* owner) {
                gui::OPENDIALOG dialog(owner);
                dialog.ReadOnlyBox(true);
                return !dialog.Show();
            }},
        GoneCase{"PrintSetup", [](gui::WINDOW* owner) { return !gui::PRINTINGDEVICE().Setup(owner); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
