// The interactive presenter shows a template dialog as a Qt dialog whose
// buttons drive the dialog procedure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "win/dialog.h"
#include "win/qt_dialog_presenter.h"

namespace win {
namespace {

const DialogTemplate kAsk{"ask", "Ask", "MS Sans Serif", 8, 0, 0, 120, 50,
                          {{21, ControlKind::AutoRadioButton, "Yes", 5, 5, 50, 10},
                           {22, ControlKind::AutoRadioButton, "No", 5, 15, 50, 10},
                           {IDOK, ControlKind::DefPushButton, "&OK", 70, 5, 40, 14}}};

// Answers the three messages the test needs. Initialising checks button 21, so a result of 22
// proves that a later click reached this state. The return value is 1 for a message handled here
// and 0 for the rest.
intptr_t askProc(HWND dlg, uint32_t msg, uintptr_t wp, intptr_t) {
  if (msg == WM_INITDIALOG) {
    CheckRadioButton(dlg, 21, 22, 21);
    return 1;
  }
  if (msg == WM_COMMAND && wp == IDOK) {
    EndDialog(dlg, IsDlgButtonChecked(dlg, 22) ? 22 : 21);
    return 1;
  }
  if (msg == WM_COMMAND && wp == IDCANCEL) {
    EndDialog(dlg, 0);
    return 1;
  }
  return 0;
}

TEST(QtDialogPresenterTest, ClicksInTheQtDialogReachTheProcedure) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  InstallQtDialogPresenter();
  QString caption;
  // Queued before DialogBoxParam because that call returns only after the dialog ends; the lambda
  // runs once the dialog's event loop is turning.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      caption = w->windowTitle();
      // Widgets are looked up by object name, which is the control id in decimal: "22" is the No
      // button and "1" is IDOK.
      w->findChild<QRadioButton*>("22")->click();
      w->findChild<QPushButton*>("1")->click();
    }
  });
  EXPECT_EQ(DialogBoxParam(kAsk, 0, askProc, 0), 22);
  EXPECT_EQ(caption, "Ask");
}

}  // namespace
}  // namespace win
