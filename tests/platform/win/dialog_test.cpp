/*
 * Runs modal dialogs with no user: a ScriptedResponder in the Scripted presenter slot records the
 * dialog's state and plays queued clicks. A queued entry holds the ids to click and then the
 * button to press, and the dialog procedure turns these into the value DialogBoxParam returns.
 * Entries must be pushed before that call, as it returns only when the dialog has ended. An empty
 * script or a missing presenter acts as Cancel.
 */
#include <gtest/gtest.h>

#include "win/dialog.h"

namespace win {
namespace {

// The radio buttons use consecutive ids because CheckRadioButton takes its group as a first and
// last id.
const DialogTemplate kChoice{"choice", "Choose", "MS Sans Serif", 8, 10, 10, 100, 60,
                             {{11, ControlKind::AutoRadioButton, "One", 5, 5, 50, 10},
                              {12, ControlKind::AutoRadioButton, "Two", 5, 15, 50, 10},
                              {13, ControlKind::AutoRadioButton, "Three", 5, 25, 50, 10},
                              {IDOK, ControlKind::DefPushButton, "&OK", 60, 5, 30, 14}}};

// Selects 11, disables 12; OK ends with the checked id, Cancel with 0.
intptr_t choiceProc(HWND dlg, uint32_t msg, uintptr_t wp, intptr_t) {
  if (msg == WM_INITDIALOG) {
    CheckRadioButton(dlg, 11, 13, 11);
    EnableWindow(GetDlgItem(dlg, 12), false);
    return 1;
  }
  if (msg != WM_COMMAND) return 0;
  if (wp == IDOK) {
    for (int id : {11, 12, 13})
      if (IsDlgButtonChecked(dlg, id)) EndDialog(dlg, id);
    return 1;
  }
  if (wp == IDCANCEL) {
    EndDialog(dlg, 0);
    return 1;
  }
  return 0;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDialogPresenter(PresenterSlot::Scripted, &responder); }
  // The slot was given the address of a fixture member, so it is cleared before that member is
  // destroyed.
  void TearDown() override { SetDialogPresenter(PresenterSlot::Scripted, nullptr); }
  ScriptedResponder responder;
};

TEST_F(DialogTest, TheResponderSeesTheInitialStateAndClicksLikeAUser) {
  responder.Push({{13}, IDOK});
  EXPECT_EQ(DialogBoxParam(kChoice, 0, choiceProc, 0), 13);
  ASSERT_EQ(responder.seen().size(), 1u);
  const auto& seen = responder.seen()[0];
  EXPECT_EQ(seen.caption, "Choose");
  // The record dates from before the clicks: 11 is still checked although the script goes on to
  // pick 13.
  EXPECT_TRUE(seen.controls.at(11).checked);
  EXPECT_FALSE(seen.controls.at(12).enabled);
  EXPECT_EQ(seen.controls.at(13).text, "Three");
}

TEST_F(DialogTest, ADisabledControlIgnoresClicks) {
  responder.Push({{12}, IDOK});
  // The click on 12 changes nothing, so the choice made in WM_INITDIALOG stands.
  EXPECT_EQ(DialogBoxParam(kChoice, 0, choiceProc, 0), 11);
}

TEST_F(DialogTest, AnEmptyScriptAndNoPresenterAtAllBothCancel) {
  EXPECT_EQ(DialogBoxParam(kChoice, 0, choiceProc, 0), 0);
  SetDialogPresenter(PresenterSlot::Scripted, nullptr);
  EXPECT_EQ(DialogBoxParam(kChoice, 0, choiceProc, 0), 0);
}

TEST_F(DialogTest, AProcedureThatIgnoresCancelStillGetsItsDialogClosed) {
  // Equal counts before and after show that the dialog's window handles are released although this
  // procedure never calls EndDialog.
  size_t before = CountHandles(Kind::Window);
  EXPECT_EQ(DialogBoxParam(kChoice, 0, [](HWND, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }, 0), 0);
  EXPECT_EQ(CountHandles(Kind::Window), before);
}

}  // namespace
}  // namespace win
