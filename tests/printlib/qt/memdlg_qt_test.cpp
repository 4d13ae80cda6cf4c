// A host that runs a Qt application: the low-memory dialog opens as a Qt
// dialog inside the failing call, and the user's choice in it reaches the
// preview window.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "fixture.h"
#include "win/dialog.h"
#include "win/qt_dialog_presenter.h"

namespace host {
namespace {

using ::testing::ElementsAre;

struct Shown {
  QString caption;
  bool pauseChecked = false;
  bool freeEnabled = true;
  QStringList cutTexts;  // texts wider than their controls
};

QStringList cutTexts(QDialog* d) {
  QStringList cut;
  for (QRadioButton* b : d->findChildren<QRadioButton*>())
    if (b->sizeHint().width() > b->width()) cut << b->text();
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->sizeHint().width() > l->width()) cut << l->text();
  return cut;
}

class QtMemDlgTest : public TreskTest {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "tresk_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
  }
  void SetUp() override {
    TreskTest::SetUp();
    win::InstallQtDialogPresenter();
    SetUpPreview(ctx, wnd.hwnd());
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
    ASSERT_EQ(RecordText("page 0"), 1);
  }
  void TearDown() override {
    win::SetDialogPresenter(win::PresenterSlot::Interactive, nullptr);
    ResetAndExpectNoBlocks();
    TreskTest::TearDown();
  }
  // Fails the next allocations while the Qt dialog is answered: `radio`
  // clicked (0 for none), then OK, or the dialog closed with Esc.
  int32_t FailWhileAnswering(int radio, bool ok) {
    // The timer goes with this call, so that an answer no dialog took does
    // not reach a later one.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&, radio, ok] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || !d->isVisible()) continue;
        shown.push_back({d->windowTitle(), d->findChild<QRadioButton*>("104")->isChecked(),
                         d->findChild<QRadioButton*>("103")->isEnabled(), cutTexts(d)});
        if (radio) d->findChild<QRadioButton*>(QString::number(radio))->click();
        if (ok)
          d->findChild<QPushButton*>("1")->click();
        else
          d->reject();
      }
    });
    answer.start(0);
    win::FailAllocations(0, 2);
    Box box{1, 2, 3, 4};
    int32_t r = t.pwRecordBox(ctx.ptr(), box.Bytes().data());
    win::ClearFailures();
    return r;
  }

  PreviewWindow wnd;
  std::vector<Shown> shown;
};

TEST_F(QtMemDlgTest, TheChoiceMadeInTheQtDialogIsSentToThePreviewWindow) {
  EXPECT_EQ(FailWhileAnswering(105, true), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Low Memory Condition");
  EXPECT_TRUE(shown[0].pauseChecked);
  EXPECT_FALSE(shown[0].freeEnabled);  // the job is on its first page
  EXPECT_TRUE(shown[0].cutTexts.isEmpty()) << shown[0].cutTexts.join(", ").toStdString();
  EXPECT_THAT(wnd.commands(), ElementsAre(30043u));
  // The choice stands: the next failure acts without a dialog.
  EXPECT_EQ(FailWhileAnswering(0, true), 0);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_THAT(wnd.commands(), ElementsAre(30043u, 30043u));
}

TEST_F(QtMemDlgTest, ClosingTheQtDialogCancelsAndTheNextFailureAsksAgain) {
  EXPECT_EQ(FailWhileAnswering(0, false), 0);
  EXPECT_TRUE(wnd.commands().empty());
  EXPECT_EQ(FailWhileAnswering(0, true), 0);  // pause is selected at the start
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_THAT(wnd.commands(), ElementsAre(30049u));
}

}  // namespace
}  // namespace host
