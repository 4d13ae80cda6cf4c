#pragma once
// Small windows and resources for the library's tests.
#include "gui/app.h"
#include "gui/controls.h"
#include "gui/datawindow.h"
#include "gui/dialogwindow.h"
#include "gui/menu.h"
#include "gui/shellwindow.h"
#include "gui/testing.h"

#include <QApplication>
#include <QTest>

namespace guitest {

// First base of test fixtures whose members are windows: the application
// exists before they are built.
struct WithApp {
    WithApp() { gui::testing::EnsureApplication(); }
};

// A shell with the menu "TestMenu" and the accelerator table "TestMenu".
class TestShell : public gui::SHELLWINDOW {
public:
    explicit TestShell(QObject* owner = nullptr);
    int runs = 0;
    int exits = 0;
};

// A data window on the template "TestForm".
class TestForm : public gui::DATAWINDOW {
public:
    explicit TestForm(QObject* owner, const char* templateName = "TestForm");
    bool QUERYCLOSE() override { ++queries; return allowClose; }
    void TIMER() override { ++timers; }
    long DISPATCH(const gui::Event& e) override;
    void BrowserWriteRefused(std::string_view field, CellRefusal why) override {
        refused.emplace_back(std::string(field), why);
    }
    int oks = 0, others = 0, queries = 0, timers = 0, deletes = 0;
    std::vector<std::pair<std::string, CellRefusal>> refused;
    bool allowClose = true;
};

// A fresh folder that is the current directory while it lives.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }

private:
    std::string path_, old_;
};

// Deletes what deleteLater left, and lets every pending event run.
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Shows a window and waits until it is the active one.
inline bool Activate(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

}  // namespace guitest

namespace rt {
// Readable values in test failures.
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << (v.IsText() ? "\"" + v.ToString() + "\"" : v.ToString());
}
}  // namespace rt
