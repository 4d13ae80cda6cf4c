// The seven contract add windows, one table of cases: each opens from its
// menu item (Cool Source by its class name) with its caption and the focus
// on the date; a whole contract typed as a clerk types it is read back from
// the file (trimmed or as typed, the current dealer's number), a blank
// before its date and Space tapped twice on Accept taking nothing from the
// dates typed; each check fails in turn with its message and focus and
// writes nothing; the reset
// clears and keeps its fields; the close button stores nothing; another
// process holding the table gets the window's lock text.
#include "contract_fixture.h"

#include "frame/session.h"

#include "gui/controls.h"
#include "gui/datadialog.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace vehicletest {
namespace {

struct Typed {
    const char* control;
    const char* text;
};

struct Failing {
    std::vector<Typed> typed;  // over a whole valid contract
    const char* message;
    const char* focus;
};

struct AddCase {
    const char* className;
    int menuItem;  // 0: no menu item opens it
    const char* caption;
    const char* table;
    bool dialog;
    const char *accept, *close;
    std::vector<Typed> contract;                     // a whole valid contract; the date first
    std::map<std::string, std::string> stored;       // the row it writes, DLR_ID and date aside
    std::vector<Failing> checks;                     // in the window's order
    std::vector<const char*> cleared, kept;          // after a save
    const char* lockText;
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.className; }

const Typed kDate{"MAPP_DTE", "03/07/2006"};
const Failing kNoDate{{{"MAPP_DTE", ""}}, "Must enter a Date!", "MAPP_DTE"};
Failing NameOfBlanks(const char* control = "MNAME") {
    return {{{control, "   "}}, "Customer Name needs to be filled in!", control};
}

const AddCase kCases[] = {
    {.className = "ADDTIRE", .menuItem = 24864, .caption = "Add Tire and Wheel Contracts", .table = "TIRE",
     .accept = "PBACCEPT", .close = "PBCANCEL",
     .contract = {kDate, {"MNAME", "  smith "}, {"MPOL_NO", "12345678"}, {"MTERM", "36"}, {"MAMT_DUE", "125.50"}},
     .stored = {{"NAME", "SMITH"}, {"POL_NO", "12345678"}, {"TERM", "36"}, {"AMT_DUE", "125.50"}},
     .checks = {kNoDate, NameOfBlanks(),
                {{{"MPOL_NO", "0"}}, "You must enter a Policy Number", "MPOL_NO"},
                {{{"MTERM", ""}}, "You must enter a Term", "MTERM"},
                {{{"MAMT_DUE", "0.00"}}, "Amount Due Can't be Zero", "MAMT_DUE"}},
     .cleared = {"MNAME", "MPOL_NO"},
     .kept = {"MAPP_DTE", "MTERM", "MAMT_DUE"},
     .lockText = "TIRE & Wheel Database in use by another user. Try again later."},
    {.className = "ADDDENT", .menuItem = 24862, .caption = "Add AUL Contracts", .table = "DENT",
     .accept = "PBACCEPT", .close = "PBCANCEL",
     .contract = {kDate, {"MNAME", "jones "}, {"MPOL_NO", "  AUL-7781"}, {"MAMT_DUE", "89"}},
     .stored = {{"NAME", "JONES"}, {"POL_NO", "  AUL-7781"}, {"AMT_DUE", "89.00"}},
     .checks = {kNoDate, NameOfBlanks(),
                {{{"MPOL_NO", "  "}}, "Policy Number needs to be filled in!", "MPOL_NO"},
                {{{"MAMT_DUE", "0"}}, "Amount Due Can't be Zero", "MAMT_DUE"}},
     .cleared = {"MNAME", "MPOL_NO"},
     .kept = {"MAPP_DTE", "MAMT_DUE"},
     .lockText = "Dent Zone Database in use by another user. Try again later."},
    {.className = "ADDPRE_PAY", .menuItem = 24863, .caption = "Add Multi Sheild", .table = "PRE_PAY",
     .accept = "PBACCEPT", .close = "PBCANCEL",
     .contract = {kDate, {"MNAME", " lee "}, {"MPREFIX", " ms"}, {"MPOL_NO", " ab34567"}, {"MAMT_DUE", "-450.00"}},
     .stored = {{"NAME", "LEE"}, {"PREFIX", "MS"}, {"POL_NO", " AB34567"}, {"AMT_DUE", "-450.00"}},
     .checks = {kNoDate, NameOfBlanks(),
                {{{"MPREFIX", " "}}, "Prefix needs to be filled in!", "MPREFIX"},
                {{{"MPOL_NO", ""}}, "You must enter a Policy Number", "MPOL_NO"},
                {{{"MAMT_DUE", "0"}}, "Amount Due Can't be Zero", "MAMT_DUE"}},
     .cleared = {"MNAME", "MPOL_NO"},
     .kept = {"MAPP_DTE", "MPREFIX", "MAMT_DUE"},
     .lockText = "PRE_PAY Database in use by another user. Try again later."},
    {.className = "ADDAUTOSAVE", .menuItem = 24865, .caption = "Add Pro Certified/Autosave Contracts",
     .table = "AUTOSAVE", .accept = "PBACCEPT", .close = "PBDONE",
     // No check of the amount or the service number: 0 is stored.
     .contract = {kDate, {"MNAME", "garcia"}, {"MPOL_NO", "7654321"}, {"MSVC_NO", ""}, {"MAMT_DUE", "0"}},
     .stored = {{"NAME", "GARCIA"}, {"POL_NO", "7654321"}, {"SVC_NO", "0"}, {"AMT_DUE", "0.00"}, {"PREFIX", ""}},
     .checks = {kNoDate, NameOfBlanks(), {{{"MPOL_NO", "0"}}, "You must enter a Policy Number", "MPOL_NO"}},
     .cleared = {"MNAME", "MPOL_NO", "MSVC_NO"},
     .kept = {"MAPP_DTE", "MAMT_DUE"},
     .lockText = "AUTOSAVE in use by another user. Try again later."},
    {.className = "ADDCOOLSOURCE", .menuItem = 0, .caption = "Add New Cool Source Contracts", .table = "COOLSOURCE",
     .accept = "PBACCEPT", .close = "PBDONE",
     .contract = {kDate, {"MNAME", "  patel"}, {"MAMT_DUE", "600"}, {"MFWD", "50.00"}, {"MTURBO", ""},
                  {"MLUX", "25.5"}},
     .stored = {{"NAME", "PATEL"}, {"AMT_DUE", "600.00"}, {"FWD", "50.00"}, {"TURBO", "0.00"}, {"LUX", "25.50"}},
     .checks = {kNoDate, NameOfBlanks(), {{{"MAMT_DUE", "0"}}, "Amount Due Can't be Zero", "MAMT_DUE"}},
     .cleared = {"MNAME", "MFWD", "MTURBO", "MLUX"},
     .kept = {"MAPP_DTE", "MAMT_DUE"},
     .lockText = "COOLSOURCE in use by another user. Try again later."},
    {.className = "ADDPAINT", .menuItem = 24866, .caption = "Add Paint Policies", .table = "PAINT", .dialog = true,
     .accept = "ACEPTPB", .close = "DONEPB",
     .contract = {kDate, {"MNAME", " o'neil "}, {"MPOL_NO", "1234567890"}, {"MVIN", "ab12c"}, {"MTERM", "60"},
                  {"MCOST", "0"}, {"MPRT_COST", ""}, {"MSUR_CHG", "25.00"}},
     .stored = {{"NAME", "o'neil"}, {"POL_NO", "1234567890"}, {"VIN", "AB12C"}, {"TERM", "60"}, {"COST", "0.00"},
                {"PRT_COST", "0.00"}, {"SUR_CHG", "25.00"}},
     .checks = {kNoDate, NameOfBlanks(),
                {{{"MPOL_NO", "0"}}, "You must enter a Policy Number", "MPOL_NO"},
                {{{"MVIN", " "}}, "You must enter a VIN Number", "MVIN"},
                {{{"MTERM", "0"}}, "Please enter a term for this contract", "MTERM"},
                {{{"MSUR_CHG", "0"}}, "Must enter Cost.", "MCOST"},
                // Amounts that cancel out fail whatever their signs.
                {{{"MCOST", "10.10"}, {"MPRT_COST", "-10.30"}, {"MSUR_CHG", ".20"}}, "Must enter Cost.", "MCOST"}},
     .cleared = {"MPOL_NO", "MNAME", "MVIN"},
     .kept = {"MAPP_DTE", "MTERM", "MCOST", "MPRT_COST", "MSUR_CHG"},
     .lockText = "PAINT Database in use by another user. Try again later."},
    {.className = "ADDFIT", .menuItem = 24867, .caption = "Add XZILON FIT Policies", .table = "XFIT",
     .accept = "PBADDFIT", .close = "PUSHBUTTON1",
     // No check of the term: 0 is stored.
     .contract = {kDate, {"MNAME", " kim"}, {"MPOL_NO", "4400012"}, {"MVIN", "zz9911"}, {"CBPLAN", "VALUE PACKAGE"},
                  {"MTERM", ""}, {"MCOST", "399.00"}},
     .stored = {{"NAME", "KIM"}, {"POL_NO", "4400012"}, {"VIN", "ZZ9911"}, {"DESC1", "VALUE PACKAGE"}, {"DESC2", ""},
                {"TERM", "0"}, {"COST", "399.00"}},
     .checks = {kNoDate, NameOfBlanks(),
                {{{"MPOL_NO", "0"}}, "You must enter a Policy  Number", "MPOL_NO"},
                {{{"MVIN", ""}}, "Must Enter a VIN#", "MVIN"},
                {{{"CBPLAN", ""}}, "Must enter a Plan", "CBPLAN"},
                {{{"MCOST", "0"}}, "Cost Can't be Zero", "MCOST"}},
     .cleared = {"MNAME", "MPOL_NO", "MVIN"},
     .kept = {"MAPP_DTE", "MTERM", "MCOST", "CBPLAN"},
     .lockText = "XFIT Database in use by another user. Try again later."},
};

class ContractAdd : public ContractTest, public ::testing::WithParamInterface<AddCase> {
protected:
    ContractAdd() { frame::CURRENT_DLR_ID = kBayside; }
    gui::DATAWINDOW* OpenIt() {
        window_ = Open(GetParam().className, GetParam().menuItem);
        EXPECT_NE(window_, nullptr) << GetParam().className;
        return window_;
    }
    void TypeAll(const std::vector<Typed>& typed) {
        for (const Typed& t : typed) TypeInto(*window_, t.control, t.text);
    }
    // The window made active, a box without a tab stop clicked into and
    // typed first, then a click into the date.
    void ClickIntoTheDate() {
        QWidget* top = window_->Handle()->window();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        for (const Typed& t : GetParam().contract)
            if (auto* box = window_->ControlAs<gui::COMBOBOXEX>(t.control)) {
                QTest::mouseClick(box->Combo()->lineEdit(), Qt::LeftButton);
                QTest::keyClicks(box->Combo()->lineEdit(), t.text);
            }
        QTest::mouseClick(window_->Control("MAPP_DTE")->Handle(), Qt::LeftButton);
    }
    // The contract typed with Enter after each field, `date` for its date,
    // from the date on up to the accept button.
    void TypeWithEnter(const char* date) {
        for (const Typed& t : GetParam().contract) {
            if (window_->ControlAs<gui::COMBOBOXEX>(t.control)) continue;
            ASSERT_EQ(Focused(*window_), t.control);
            QWidget* field = window_->Control(t.control)->Handle();
            QTest::keyClicks(field, t.control == std::string("MAPP_DTE") ? date : t.text);
            QTest::keyClick(field, Qt::Key_Return);
        }
        ASSERT_EQ(Focused(*window_), GetParam().accept);
    }
    gui::DATAWINDOW* window_ = nullptr;
};

TEST_P(ContractAdd, OpensWithItsCaptionAndTheFocusOnTheDate) {
    const AddCase& c = GetParam();
    ASSERT_NE(OpenIt(), nullptr);
    EXPECT_EQ(window_->Caption(), c.caption);
    EXPECT_EQ(dynamic_cast<gui::DATADIALOG*>(window_) != nullptr, c.dialog);
    EXPECT_TRUE(window_->EnterMovesToNextField());
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");
    EXPECT_TRUE(window_->FieldGet("MAPP_DTE").AsDate().IsEmpty());
}

TEST_P(ContractAdd, AWholeContractIsStoredAndTheWindowReadiesTheNext) {
    const AddCase& c = GetParam();
    ASSERT_NE(OpenIt(), nullptr);
    TypeAll(c.contract);
    std::map<std::string, std::string> before;
    for (const char* k : c.kept) before[k] = Text(*window_, k);
    Click(*window_, c.accept);
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));

    const auto rows = Rows(c.table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("DLR_ID"), std::to_string(kBayside));
    EXPECT_EQ(rows[0].at("APP_DTE"), rt::Value(kContractDay).ToString());
    for (const auto& [field, value] : c.stored) EXPECT_EQ(rows[0].at(field), value) << field;

    for (const char* k : c.cleared) {
        const rt::Value v = window_->FieldGet(k);
        EXPECT_TRUE(v.IsNumber() ? v.AsNumber() == 0 : rt::Trim(v.ToString()).empty()) << k << " " << v.ToString();
    }
    for (const char* k : c.kept) EXPECT_EQ(Text(*window_, k), before[k]) << k;
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");
    EXPECT_TRUE(window_->IsVisible());

    // The next contract needs only what was cleared; a dealer chosen
    // meanwhile is the one the row carries.
    frame::CURRENT_DLR_ID = 0;
    for (const Typed& t : c.contract)
        for (const char* k : c.cleared)
            if (std::string(k) == t.control) TypeInto(*window_, t.control, t.text);
    Click(*window_, c.accept);
    ASSERT_EQ(Rows(c.table).size(), 2u) << ::testing::PrintToString(Texts(boxes_.Shown()));
    EXPECT_EQ(Rows(c.table)[1].at("DLR_ID"), "0");
}

TEST_P(ContractAdd, AContractTypedWithEnterAloneIsStored) {
    const AddCase& c = GetParam();
    ASSERT_NE(OpenIt(), nullptr);
    ClickIntoTheDate();
    TypeWithEnter(c.contract[0].text);
    QTest::keyClick(window_->Control(c.accept)->Handle(), Qt::Key_Return);
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    const auto rows = Rows(c.table);
    ASSERT_EQ(rows.size(), 1u);
    for (const auto& [field, value] : c.stored) EXPECT_EQ(rows[0].at(field), value) << field;
    EXPECT_EQ(Focused(*window_), "MAPP_DTE");
}

// A blank typed before the date, and Space tapped twice on Accept: the
// first tap saves, the second lands in the date that the focus went back
// to, and the next date is typed at once.
TEST_P(ContractAdd, ABlankBeforeTheDateAndASecondTapOfAcceptTypeNothing) {
    const AddCase& c = GetParam();
    ASSERT_NE(OpenIt(), nullptr);
    ClickIntoTheDate();
    TypeWithEnter(" 03/07/2006");
    QTest::keyClick(window_->Control(c.accept)->Handle(), Qt::Key_Space);
    ASSERT_EQ(Focused(*window_), "MAPP_DTE");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    TypeWithEnter("04/11/2006");
    QTest::keyClick(window_->Control(c.accept)->Handle(), Qt::Key_Space);
    EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
    const auto rows = Rows(c.table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("APP_DTE"), "03/07/2006");
    EXPECT_EQ(rows[1].at("APP_DTE"), "04/11/2006");
}

TEST_P(ContractAdd, EachCheckFailsInTurnAndNothingIsWritten) {
    const AddCase& c = GetParam();
    ASSERT_NE(OpenIt(), nullptr);
    for (const Failing& f : c.checks) {
        TypeAll(c.contract);
        TypeAll(f.typed);
        boxes_.Clear();
        Click(*window_, c.accept);
        ASSERT_EQ(boxes_.Shown().size(), 1u) << f.message;
        EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
        EXPECT_EQ(boxes_.Shown()[0].text, f.message);
        EXPECT_EQ(Focused(*window_), f.focus) << f.message;
        EXPECT_EQ(FileRows(c.table), 0) << f.message;
    }
    // With everything empty only the first check speaks.
    for (const Typed& t : c.contract) TypeInto(*window_, t.control, "");
    boxes_.Clear();
    Click(*window_, c.accept);
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"Must enter a Date!"});
}

TEST_P(ContractAdd, TheCloseButtonStoresNothing) {
    const AddCase& c = GetParam();
    ASSERT_NE(OpenIt(), nullptr);
    QPointer<gui::DATAWINDOW> window(window_);
    TypeAll(c.contract);
    Click(*window_, c.close);
    Settle();
    EXPECT_TRUE(!window || window->IsClosed());
    EXPECT_EQ(FileRows(c.table), 0);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_P(ContractAdd, ATableHeldByAnotherProcessGivesTheLockTextAndKeepsTheEntries) {
    const AddCase& c = GetParam();
    ASSERT_NE(OpenIt(), nullptr);
    TypeAll(c.contract);
    std::map<std::string, std::string> typed;
    for (const Typed& t : c.contract) typed[t.control] = Text(*window_, t.control);
    {
        frametest::Holder holder(c.table, true, [](rdd::DBSERVER& t) { return t.FLock(); });
        ASSERT_TRUE(holder.Holding());
        Click(*window_, c.accept);
    }
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_EQ(boxes_.Shown()[0].text, c.lockText);
    EXPECT_TRUE(Rows(c.table).empty());
    for (const auto& [control, text] : typed) EXPECT_EQ(Text(*window_, control.c_str()), text) << control;
    // Once the table is free the same entries are stored.
    Click(*window_, c.accept);
    EXPECT_EQ(Rows(c.table).size(), 1u);
}

TEST_P(ContractAdd, CtrlDInTheAddWindowDeletesNothing) {
    const AddCase& c = GetParam();
    AddSampleRows(c.table);
    ASSERT_NE(OpenIt(), nullptr);
    QWidget* focus = window_->Control("MAPP_DTE")->Handle();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(focus, &press);
    Settle();
    EXPECT_EQ(VisibleRows(c.table), 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, ContractAdd, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.className); });

// A number wider than its field (or its picture), or a text longer than the
// field it is stored in, is refused key by key where it is typed, never
// stored cut, rounded or as stars.
struct WidthCase {
    const char* className;
    const char* control;
    const char* typed;
    const char* shown;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.className << " " << c.control << " " << c.typed; }

class ContractNumberWidth : public ContractTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ContractNumberWidth, KeysBeyondTheFieldAreRefused) {
    const WidthCase& c = GetParam();
    frame::CURRENT_DLR_ID = kBayside;
    gui::DATAWINDOW* w = Open(c.className, 0);
    ASSERT_NE(w, nullptr);
    TypeInto(*w, c.control, c.typed);
    EXPECT_EQ(Text(*w, c.control), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ContractNumberWidth,
    ::testing::Values(WidthCase{"ADDTIRE", "MTERM", "123", "12"}, WidthCase{"ADDTIRE", "MPOL_NO", "123456789", "12345678"},
                      WidthCase{"ADDFIT", "MTERM", "-12", "-1"}, WidthCase{"ADDFIT", "MPOL_NO", "12345678901", "1234567890"},
                      WidthCase{"ADDPAINT", "MTERM", "365", "36"},
                      WidthCase{"ADDAUTOSAVE", "MSVC_NO", "123456789", "12345678"},
                      WidthCase{"ADDPRE_PAY", "MAMT_DUE", "12345.678", "1234.67"},
                      WidthCase{"ADDDENT", "MAMT_DUE", "123456.78", "12345.78"},
                      WidthCase{"ADDCOOLSOURCE", "MLUX", "-99999", "-9999"},
                      WidthCase{"ADDDENT", "MPOL_NO", "AUL-12345678", "AUL-123456"}),
    [](const auto& info) {
        return std::string(info.param.className) + "_" + info.param.control + "_" + std::to_string(info.index);
    });

}  // namespace
}  // namespace vehicletest
