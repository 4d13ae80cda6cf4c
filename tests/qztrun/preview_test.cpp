// The preview window, in-process: every page recorded and shown one at a
// time, paged by key; the commands of Tresk's low-memory dialog reach it
// through the window of class "PreviewClass".
#include "qztrun/preview_window.h"

#include "win/dialog.h"
#include "win/memory.h"
#include "win/window.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace qztruntest {
namespace {

class Preview : public ::testing::Test {
protected:
    Preview() {
        static int argc = 1;
        static char name[] = "qztrun_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        rows_.columns = def_.columns.size();
        for (int r = 0; r < 150; ++r) {
            const std::string n = std::to_string(r);
            rows_.cells.insert(rows_.cells.end(),
                               {"03/06/2026", "JOHN SMITH" + n, "BAY12_362026", "ABC123", "E-" + n, "5", "1.00"});
        }
        rows_.totalCents.assign(rows_.columns, 0);
        rows_.totalCents.back() = 15000;
        rows_.dealers = {"12  BAYSIDE AUTO"};
    }
    const qztrun::ReportDef& def_ = *qztrun::FindReport(1);
    qztrun::ReportHeading heading_{"AFI Etch", "Printed 03/07/2026"};
    qztrun::ReportRows rows_;
};

TEST_F(Preview, RecordsEveryPageAndPagesByKey) {
    qztrun::PreviewWindow w(def_, heading_, rows_);
    ASSERT_TRUE(w.Recorded());
    EXPECT_GE(w.PageCount(), 3);
    EXPECT_EQ(w.CurrentPage(), 0);
    w.show();
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.CurrentPage(), 1);
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_EQ(w.CurrentPage(), w.PageCount() - 1);
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.CurrentPage(), w.PageCount() - 1);
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_EQ(w.CurrentPage(), 0);
    QTest::keyClick(&w, Qt::Key_PageUp);
    EXPECT_EQ(w.CurrentPage(), 0);
}

TEST_F(Preview, TheLowMemoryDialogsCommandsPauseAndTerminateIt) {
    qztrun::PreviewWindow w(def_, heading_, rows_);
    ASSERT_TRUE(w.Recorded());
    w.show();
    const win::HWND found = win::FindWindow("PreviewClass", nullptr);
    ASSERT_EQ(found, w.CommandWindow());
    win::SendMessage(found, win::WM_COMMAND, qztrun::kPausePreview, 0);
    EXPECT_TRUE(w.Job().Paused());
    EXPECT_FALSE(w.Job().Terminated());
    win::SendMessage(found, win::WM_COMMAND, qztrun::kTerminatePreview, 0);
    EXPECT_TRUE(w.Job().Terminated());
    EXPECT_FALSE(w.isVisible());
}

// Memory runs short while the pages are recorded: Tresk's dialog asks, and
// the clerk's choice reaches the preview window.
class ShortOfMemory : public Preview {
protected:
    ShortOfMemory() { win::SetDialogPresenter(win::PresenterSlot::Scripted, &responder_); }
    ~ShortOfMemory() override {
        win::ClearFailures();
        win::SetDialogPresenter(win::PresenterSlot::Scripted, nullptr);
    }
    int FullPages() { return qztrun::PreviewWindow(def_, heading_, rows_).PageCount(); }
    win::ScriptedResponder responder_;
};

TEST_F(ShortOfMemory, PauseShowsThePagesRecordedSoFar) {
    const int full = FullPages();
    responder_.Push({{104}, win::IDOK});  // "Pause Print Preview"
    win::FailAllocations(40, 1000);
    qztrun::PreviewWindow w(def_, heading_, rows_);
    win::ClearFailures();
    ASSERT_EQ(responder_.seen().size(), 1u);
    EXPECT_EQ(responder_.seen()[0].caption, "Low Memory Condition");
    EXPECT_TRUE(w.Job().Paused());
    ASSERT_TRUE(w.Recorded());
    EXPECT_GE(w.PageCount(), 1);
    EXPECT_LT(w.PageCount(), full);
    EXPECT_EQ(w.CurrentPage(), 0);
}

TEST_F(ShortOfMemory, TerminateEndsThePreview) {
    responder_.Push({{105}, win::IDOK});  // "Terminate Preview Process"
    win::FailAllocations(40, 1000);
    qztrun::PreviewWindow w(def_, heading_, rows_);
    win::ClearFailures();
    EXPECT_TRUE(w.Job().Terminated());
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace qztruntest
