// The FIT add window's plan box: filled once per opening from the plans
// table in record order (deleted plans hidden), showing each plan's
// description; chosen by keyboard or typed; no tab stop. An empty or
// missing plans table gives an empty list, and a typed plan still saves.
#include "contract_fixture.h"

#include "frame/session.h"

#include "gui/controls.h"
#include "tables/registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace vehicletest {
namespace {

constexpr int kNewFit = 24867;  // File, "New Xzilon FIT"

// OpenBox sets window_, and TypeRest and SavedPlan use it unchecked, so a test opens the window
// first.
class FitPlans : public ContractTest {
protected:
    FitPlans() { frame::CURRENT_DLR_ID = kBayside; }
    // Call this before OpenBox, since the box takes its entries at opening. A failed ASSERT here
    // leaves only this function, not the calling test.
    static void AddPlans() {
        auto t = tables::MakeTable("PLANS");
        ASSERT_TRUE(t && !t->Status());
        const std::pair<const char*, double> plans[] = {
            {"PAINT", 99}, {"OLD PLAN", 10}, {"DENT", 199}, {"VALUE PACKAGE", 399}};
        for (const auto& [desc, cost] : plans) {
            ASSERT_TRUE(t->Append());
            t->FieldPut("DESC", rt::Value(desc));
            t->FieldPut("COST", rt::Value::Decimal(cost, 2));
            // The deleted plan sits between two live ones, so the expected list PAINT, DENT, VALUE
            // PACKAGE shows both the hiding and the kept order.
            if (std::string(desc) == "OLD PLAN") t->Delete();
        }
        t->Commit();
        t->Close();
    }
    gui::COMBOBOXEX* OpenBox() {
        window_ = Open("ADDFIT", kNewFit);
        // ASSERT macros need a function returning void, so a failed opening is recorded here and
        // passed on as a null box.
        EXPECT_NE(window_, nullptr);
        return window_ ? window_->ControlAs<gui::COMBOBOXEX>("CBPLAN") : nullptr;
    }
    static std::vector<std::string> Entries(gui::COMBOBOXEX& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.Combo()->count(); ++i) out.push_back(box.Combo()->itemText(i).toStdString());
        return out;
    }
    // Fills the other entries but leaves the plan alone, so a refusal at saving can be pinned on
    // the plan.
    void TypeRest() {
        TypeInto(*window_, "MAPP_DTE", "03/07/2006");
        TypeInto(*window_, "MNAME", "KIM");
        TypeInto(*window_, "MPOL_NO", "4400012");
        TypeInto(*window_, "MVIN", "ZZ9911");
        TypeInto(*window_, "MCOST", "199");
    }
    std::string SavedPlan() {
        Click(*window_, "PBADDFIT");
        EXPECT_TRUE(boxes_.Shown().empty()) << ::testing::PrintToString(Texts(boxes_.Shown()));
        const auto rows = Rows("XFIT");
        // The newest policy is taken to be the last row of XFIT; "(no row)" turns a save that
        // wrote nothing into a readable mismatch.
        return rows.empty() ? "(no row)" : rows.back().at("DESC1");
    }
    gui::DATAWINDOW* window_ = nullptr;
};

TEST_F(FitPlans, ListsTheVisiblePlansInRecordOrderAndTakesOneByKeyboard) {
    AddPlans();
    gui::COMBOBOXEX* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Entries(*box), (std::vector<std::string>{"PAINT", "DENT", "VALUE PACKAGE"}));
    EXPECT_TRUE(box->Value().IsNil());  // nothing chosen
    EXPECT_EQ(box->Combo()->currentText(), "");

    // Tab passes from the VIN straight to the term.
    TypeRest();
    window_->Control("MVIN")->SetFocus();
    QTest::keyClick(window_->Control("MVIN")->Handle(), Qt::Key_Tab);
    EXPECT_EQ(Focused(*window_), "MTERM");

    QLineEdit* edit = box->Combo()->lineEdit();
    // Tab skips the box, so the click gives it the focus. With nothing chosen, the first Down
    // lands on PAINT and the second on DENT.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(box->Combo()->currentText(), "DENT");
    EXPECT_EQ(SavedPlan(), "DENT");
    // The plan stays for the next policy.
    EXPECT_EQ(box->Combo()->currentText(), "DENT");
}

TEST_F(FitPlans, ATypedPlanIsStoredUpToItsTwentyFiveCharacters) {
    AddPlans();
    OpenBox();
    ASSERT_NE(window_, nullptr);
    TypeRest();
    // 28 characters are typed and 25 kept, so "LUS" is lost. The cut already shows in the entry
    // before saving, and the stored text matches it.
    TypeInto(*window_, "CBPLAN", "PAINT & XMICROBE & DENT PLUS");
    EXPECT_EQ(Text(*window_, "CBPLAN"), "PAINT & XMICROBE & DENT P");
    EXPECT_EQ(SavedPlan(), "PAINT & XMICROBE & DENT P");
}

TEST_F(FitPlans, AnEmptyOrMissingPlansTableGivesAnEmptyList) {
    // The first pass runs without AddPlans, on a table with no rows; the second removes the file.
    // The order matters, because the removal is not undone.
    for (bool missing : {false, true}) {
        if (missing) std::filesystem::remove("PLANS.DBF");
        gui::COMBOBOXEX* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->ItemCount(), 0);
        EXPECT_TRUE(boxes_.Shown().empty());
        TypeRest();
        Click(*window_, "PBADDFIT");
        // The refused save leaves the other entries filled in, so typing a plan is enough for the
        // next attempt. The boxes are cleared first because SavedPlan expects none.
        EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"Must enter a Plan"});
        boxes_.Clear();
        TypeInto(*window_, "CBPLAN", "GOLD");
        EXPECT_EQ(SavedPlan(), "GOLD");
        // Closing the window makes the next pass open a new one, which reads the plans again.
        window_->Destroy();
        Settle();
    }
}

}  // namespace
}  // namespace vehicletest
