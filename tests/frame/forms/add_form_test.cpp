// The add window shape on a test instance over the Cool Source table: the
// ordered checks, the save with its table object and row lock, what is
// cleared and kept for the next entry, and closing.
#include "frame_fixture.h"

#include "frame/forms/add_form.h"
#include "frame/session.h"

#include "gui/controls.h"
#include "gui/registry.h"
#include "gui/resource.h"

#include <QPointer>
#include <QWidget>

namespace frametest {
namespace {

using gui::ControlKind;

// Registers a dialog template and a form description when the program starts, then opens the
// window by its class name, as the shell does with a command. The tests enter values with Put,
// save through Accept or the Accept button, and read the result back through a separate table
// object. A save goes through the checks first and touches the table only when they pass, so a
// test can tell from the row count how far it came. The dealer number is not typed in but comes
// from the global frame::CURRENT_DLR_ID.
const gui::Registration testTemplate(gui::DialogTemplate{
    "TestAdd", "", 240, 120, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::SingleLineEdit, .name = "MAPP_DTE", .x = 60, .y = 6, .width = 60, .height = 13,
         .fieldSpec = "COOLSOURCE_APP_DTE"},
        {.id = 101, .kind = ControlKind::SingleLineEdit, .name = "MNAME", .x = 60, .y = 22, .width = 120, .height = 13,
         .fieldSpec = "COOLSOURCE_NAME"},
        {.id = 102, .kind = ControlKind::SingleLineEdit, .name = "MFWD", .x = 60, .y = 38, .width = 50, .height = 13,
         .fieldSpec = "COOLSOURCE_FWD"},
        {.id = 103, .kind = ControlKind::SingleLineEdit, .name = "MTURBO", .x = 60, .y = 54, .width = 50,
         .height = 13, .fieldSpec = "COOLSOURCE_TURBO"},
        {.id = 104, .kind = ControlKind::SingleLineEdit, .name = "MLUX", .x = 60, .y = 70, .width = 50, .height = 13,
         .fieldSpec = "COOLSOURCE_LUX"},
        {.id = 105, .kind = ControlKind::SingleLineEdit, .name = "MAMT_DUE", .x = 60, .y = 86, .width = 50,
         .height = 13, .fieldSpec = "COOLSOURCE_AMT_DUE"},
        {.id = 106, .kind = ControlKind::PushButton, .name = "PBACCEPT", .text = "Accept", .x = 120, .y = 102,
         .width = 54, .height = 14},
        {.id = 107, .kind = ControlKind::PushButton, .name = "PBDONE", .text = "Done", .x = 180, .y = 102,
         .width = 54, .height = 14},
        {.id = 108, .kind = ControlKind::SingleLineEdit, .name = "DLR_ID", .x = 180, .y = 6, .width = 30,
         .height = 13, .style = gui::ItemStyle::Hidden, .fieldSpec = "COOLSOURCE_DLR_ID"},
    }});

// Used both in the form and in the file lock test, so the two cannot drift apart.
const char* const kLockText = "COOLSOURCE in use by another user. Try again later.";

// Returns a new description on each call, so a test can change its copy without touching the
// registered one. The order of the checks matters: the first that fails is the one reported. The
// custom check trims before it compares, so " NOBODY" matches; it sends the focus to MAPP_DTE
// instead of its own field, and its last argument makes it empty MNAME.
forms::AddForm TestForm() {
    using namespace forms;
    return AddForm{
        .className = "TESTADD",
        .templateName = "TestAdd",
        .caption = "Add Test Contracts",
        .tableClass = "COOLSOURCE",
        .closeMethod = "PBDONE",
        .initVars = {"MNAME", "MFWD", "MTURBO", "MLUX"},
        .checks =
            {
                EmptyDate("MAPP_DTE", "Must enter a Date!"),
                BlankText("MNAME", "Customer Name needs to be filled in!"),
                Custom(
                    "MNAME", [](AddWindowBase& w) { return rt::Trim(w.Get("MNAME").AsText()) == "NOBODY"; },
                    "That is no customer", "MAPP_DTE", true),
                Zero("MAMT_DUE", "Amount Due Can't be Zero"),
                SumZero({"MFWD", "MTURBO", "MLUX"}, "Surcharges add up to zero", "MFWD"),
            },
        .writes =
            {
                Trimmed("NAME", "MNAME"),
                AsTyped("APP_DTE", "MAPP_DTE"),
                AsTyped("AMT_DUE", "MAMT_DUE"),
                AsTyped("TURBO", "MTURBO"),
                AsTyped("FWD", "MFWD"),
                AsTyped("LUX", "MLUX"),
            },
        .lockMessage = kLockText,
    };
}

const forms::AddForm kTestForm = TestForm();
// Must stay below kTestForm: objects at file level are built in the order they are written, and
// this one reads the description.
const forms::AddRegistration registration(kTestForm);

const rt::Date kDay = rt::Date::FromYmd(2006, 3, 7);

// Has the same short name as the form description, which is why the description is written
// forms::AddForm in the tests.
class AddForm : public FrameTest {
protected:
    AddForm() {
        // Set before the window opens, so that both the opening and the save find a dealer.
        frame::CURRENT_DLR_ID = 12;
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and a
        // constructor does not allow that.
        EXPECT_TRUE(Shell()->DispatchEvent("TESTADD"));
        window_ = ChildOfShell<forms::ADDWINDOW>();
    }
    // The dealer is a global and outlives the fixture, so it is put back for the tests that
    // follow.
    ~AddForm() override { frame::CURRENT_DLR_ID = 0; }

    void Fill(const rt::Value& date, const rt::Value& name, double amount, double fwd, double turbo, double lux) {
        window_->Put("MAPP_DTE", date);
        window_->Put("MNAME", name);
        window_->Put("MAMT_DUE", rt::Value::Decimal(amount, 2));
        window_->Put("MFWD", rt::Value::Decimal(fwd, 2));
        window_->Put("MTURBO", rt::Value::Decimal(turbo, 2));
        window_->Put("MLUX", rt::Value::Decimal(lux, 2));
    }
    // Passes each check: the amount is not zero and the surcharges add up to 10 + 0 + 0 = 10. The
    // blanks around the name show that the save trims it.
    void FillGood() { Fill(kDay, "  SMITH  ", 125.5, 10, 0, 0); }
    // Asks the top-level window which of its widgets has the focus, which Qt remembers even while
    // that window is not the active one. Gives an empty string when no widget has it.
    std::string Focused() const {
        QWidget* f = window_->Handle()->window()->focusWidget();
        return f ? f->objectName().toStdString() : std::string();
    }
    void Click(const char* button) { window_->ControlAs<gui::PUSHBUTTON>(button)->Click(); }

    forms::ADDWINDOW* window_ = nullptr;
};

TEST_F(AddForm, OpensByNameAsAChildWindowWithItsStartValues) {
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->Name(), "TESTADD");
    EXPECT_EQ(window_->Caption(), "Add Test Contracts");
    EXPECT_EQ(window_->Handle()->objectName(), "TESTADD");
    EXPECT_EQ(window_->ControlAs<gui::SINGLELINEEDIT>("MNAME")->TextValue(), "");
    EXPECT_EQ(window_->ControlAs<gui::SINGLELINEEDIT>("MFWD")->TextValue(), "0.00");
    EXPECT_TRUE(window_->ControlAs<gui::SINGLELINEEDIT>("MAPP_DTE")->TextValue().empty());
    // The hidden dealer control is bound to the window's own table.
    EXPECT_TRUE(window_->Control("DLR_ID")->Bound());
}

struct CheckCase {
    const char* name;
    std::function<void(forms::ADDWINDOW&)> enter;
    const char* message;
    const char* focus;
};

// GoogleTest finds this by its name and prints the case name in a failure instead of the raw bytes
// of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class AddFormChecks : public AddForm, public ::testing::WithParamInterface<CheckCase> {};

// With everything empty the date, name, amount and surcharge checks would all fail, yet only the
// date message may appear. The row count shows that a refused entry never reached the table.
TEST_P(AddFormChecks, FirstFailingCheckIsTheOnlyOneReported) {
    const CheckCase& c = GetParam();
    c.enter(*window_);
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes_.Shown()[0].text, c.message);
    EXPECT_EQ(Focused(), c.focus);
    EXPECT_EQ(FileRows("COOLSOURCE"), 0);
}

void Put(forms::ADDWINDOW& w, const char* field, const rt::Value& v) { w.Put(field, v); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AddFormChecks,
    ::testing::Values(
        CheckCase{"EverythingEmpty", [](forms::ADDWINDOW&) {}, "Must enter a Date!", "MAPP_DTE"},
        CheckCase{"NameOfBlanks",
                  [](forms::ADDWINDOW& w) {
                      Put(w, "MAPP_DTE", kDay);
                      Put(w, "MNAME", "   ");
                  },
                  "Customer Name needs to be filled in!", "MNAME"},
        CheckCase{"CustomCheckFocusesAnotherControl",
                  [](forms::ADDWINDOW& w) {
                      Put(w, "MAPP_DTE", kDay);
                      Put(w, "MNAME", " NOBODY");
                  },
                  "That is no customer", "MAPP_DTE"},
        CheckCase{"ZeroAmount",
                  [](forms::ADDWINDOW& w) {
                      Put(w, "MAPP_DTE", kDay);
                      Put(w, "MNAME", "SMITH");
                      // A surcharge of 5 keeps the sum check content, so the amount is the only
                      // thing wrong here.
                      Put(w, "MFWD", rt::Value::Decimal(5, 2));
                  },
                  "Amount Due Can't be Zero", "MAMT_DUE"},
        CheckCase{"SurchargesCancelOut",
                  [](forms::ADDWINDOW& w) {
                      Put(w, "MAPP_DTE", kDay);
                      Put(w, "MNAME", "SMITH");
                      Put(w, "MAMT_DUE", rt::Value::Decimal(99, 2));
                      // The check looks at the sum and not at the single fields: 0 - 5 + 5 = 0
                      // fails although two of the three are filled in.
                      Put(w, "MTURBO", rt::Value::Decimal(-5, 2));
                      Put(w, "MLUX", rt::Value::Decimal(5, 2));
                  },
                  "Surcharges add up to zero", "MFWD"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(AddForm, CheckThatEmptiesItsFieldOnFailure) {
    window_->Put("MAPP_DTE", kDay);
    window_->Put("MNAME", "NOBODY");
    // Calls the checks alone, without the save, so the emptied field can only come from the
    // failing check.
    EXPECT_FALSE(window_->VALIDATEDATA());
    EXPECT_EQ(window_->Get("MNAME").AsText(), "");
}

TEST_F(AddForm, SaveWritesOneRowAndPreparesTheNextEntry) {
    FillGood();
    window_->Put("MTURBO", rt::Value::Decimal(2.25, 2));
    Click("PBACCEPT");
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(boxes_.Shown().empty()) << Texts(boxes_.Shown()).front();
    {
        // The inner block closes this object before the exclusive open at the end of the test,
        // which it would otherwise block.
        rdd::DBSERVER t("COOLSOURCE", true, true);
        ASSERT_EQ(t.RecCount(), 1);
        t.GoTop();
        EXPECT_EQ(t.FieldGet("DLR_ID").AsInt(), 12);
        EXPECT_EQ(rt::RTrim(t.FieldGet("NAME").AsText()), "SMITH");
        EXPECT_EQ(t.FieldGet("APP_DTE").AsDate(), kDay);
        EXPECT_DOUBLE_EQ(t.FieldGet("AMT_DUE").AsNumber(), 125.5);
        EXPECT_DOUBLE_EQ(t.FieldGet("FWD").AsNumber(), 10);
        EXPECT_DOUBLE_EQ(t.FieldGet("TURBO").AsNumber(), 2.25);
    }
    // INIT_VARS cleared its fields; date and amount stay for the next contract.
    EXPECT_EQ(window_->Get("MNAME").AsText(), "");
    EXPECT_EQ(window_->Get("MFWD").AsNumber(), 0);
    EXPECT_EQ(window_->Get("MTURBO").AsNumber(), 0);
    EXPECT_EQ(window_->Get("MAPP_DTE").AsDate(), kDay);
    EXPECT_DOUBLE_EQ(window_->Get("MAMT_DUE").AsNumber(), 125.5);
    EXPECT_EQ(Focused(), "MAPP_DTE");
    // The save's own table object is gone: the table can be had exclusively.
    EXPECT_TRUE(window_->IsVisible());
    // Releases the window's own table object, so that only one left open by the save could still
    // make the exclusive open fail.
    window_->Use(nullptr);
    EXPECT_FALSE(rdd::DBSERVER("COOLSOURCE", false).Status());
}

TEST_F(AddForm, NoDealerSelectedStoresDealerZero) {
    // Changed after the window has opened, so the zero in the row shows that the dealer is read at
    // the save and not at the opening.
    frame::CURRENT_DLR_ID = 0;
    FillGood();
    ASSERT_TRUE(window_->Accept());
    rdd::DBSERVER t("COOLSOURCE", true, true);
    t.GoTop();
    EXPECT_EQ(t.FieldGet("DLR_ID").AsInt(), 0);
}

TEST_F(AddForm, TableHeldExclusivelyElsewhereShowsItsDescriptionAndKeepsTheEntries) {
    window_->Use(nullptr);  // the window's own object would keep the holder out
    Holder holder("COOLSOURCE", false, [](rdd::DBSERVER&) { return true; });
    // Without this the test could run with nothing held, and its result would say nothing about
    // the conflict.
    ASSERT_TRUE(holder.Holding());
    FillGood();
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_NE(boxes_.Shown()[0].text.find("in use"), std::string::npos) << boxes_.Shown()[0].text;
    EXPECT_EQ(window_->Get("MNAME").AsText(), "  SMITH");  // shown without trailing blanks
    EXPECT_DOUBLE_EQ(window_->Get("MFWD").AsNumber(), 10);
}

TEST_F(AddForm, FileLockedElsewhereGivesTheLockTextAndLeavesNoRow) {
    // The holder opens the table shared, so the save can open it too and fails only at the lock.
    // That is why the form's own text appears and not the table's description.
    Holder holder("COOLSOURCE", true, [](rdd::DBSERVER& t) { return t.FLock(); });
    ASSERT_TRUE(holder.Holding());
    FillGood();
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_EQ(boxes_.Shown()[0].text, kLockText);
    EXPECT_EQ(FileRows("COOLSOURCE"), 0);
    EXPECT_EQ(window_->Get("MNAME").AsText(), "  SMITH");  // shown without trailing blanks
}

TEST_F(AddForm, AnotherRowLockedElsewhereDoesNotStopTheSave) {
    AddContracts("COOLSOURCE", 1, 7);
    // Locks only the existing row. The save needs a lock on the row it adds, so it goes through
    // and the table ends with 1 + 1 = 2 rows.
    Holder holder("COOLSOURCE", true, [](rdd::DBSERVER& t) { return t.GoTop() && t.RLock(); });
    ASSERT_TRUE(holder.Holding());
    FillGood();
    EXPECT_TRUE(window_->Accept());
    EXPECT_EQ(VisibleRows("COOLSOURCE"), 2);
}

TEST_F(AddForm, RefusedWriteShowsWhyRemovesTheRowAndKeepsTheEntries) {
    FillGood();
    window_->Put("MAMT_DUE", rt::Value::Decimal(123456.78, 2));  // wider than the field
    EXPECT_FALSE(window_->Accept());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_NE(boxes_.Shown()[0].text.find("AMT_DUE"), std::string::npos) << boxes_.Shown()[0].text;
    // Counts visible rows, because a row taken back by a delete mark would still be in the file.
    EXPECT_EQ(VisibleRows("COOLSOURCE"), 0);
    EXPECT_EQ(window_->Get("MNAME").AsText(), "  SMITH");  // shown without trailing blanks
}

TEST_F(AddForm, ReinitVarsClearsOnlyItsFields) {
    forms::AddForm form = TestForm();
    // Takes the place of initVars for the clearing after a save: MLUX is listed there, yet it
    // keeps its 3.
    form.reinitVars = {"MNAME"};
    auto* w = new forms::ADDWINDOW(Shell(), form);
    w->Show();
    w->Put("MAPP_DTE", kDay);
    w->Put("MNAME", "JONES");
    w->Put("MAMT_DUE", rt::Value::Decimal(10, 2));
    w->Put("MLUX", rt::Value::Decimal(3, 2));
    ASSERT_TRUE(w->Accept());
    EXPECT_EQ(w->Get("MNAME").AsText(), "");
    EXPECT_DOUBLE_EQ(w->Get("MLUX").AsNumber(), 3);
    w->Destroy();
}

TEST_F(AddForm, DoneClosesWithoutSaving) {
    FillGood();
    QPointer<QObject> alive(window_);
    Click("PBDONE");
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
    // The window object may already be destroyed, so window_ is used only when the QPointer says
    // it still exists.
    EXPECT_TRUE(alive.isNull() || window_->IsClosed());
    EXPECT_EQ(FileRows("COOLSOURCE"), 0);
}

}  // namespace
}  // namespace frametest
