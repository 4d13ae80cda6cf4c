#pragma once
// A window to hold edit controls in tests, counted beeps, field specs, and
// keys sent as a person types them.
#include "controls/rightsle.h"

#include "gui/dialogwindow.h"
#include "gui/testing.h"

#include "rdd/fieldspec.h"
#include "runtime/settings.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace controlstest {

// A modeless dialog of 300 x 200 pixels without controls of its own.
class Host : public gui::DIALOGWINDOW {
public:
    Host();
    // Edits the window is told of when a field is left (a data window
    // writes each to its server).
    void ControlEdited(gui::CONTROL&) override { ++edits; }
    int edits = 0;
};

std::shared_ptr<rdd::FIELDSPEC> Spec(char type, int length, int decimals, std::string picture = {});

// Lets posted messages and pending events run.
void Settle();

// Keys as text: "{BS}", "{DEL}", "{HOME}", "{END}", "{LEFT}", "{RIGHT}",
// "{ENTER}", "{ESC}", "{TAB}", "{INS}", "{KP+}", "{KP-}" and "{^X}" (Ctrl
// with a letter) are keys; "{^ENTER}" is Ctrl+Enter; every other
// character is typed. Posted messages run after each key.
void Type(QWidget* w, const std::string& keys);

// Base of the widget tests: the application, US number and date settings,
// counted beeps, and a shown host window.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest();
    ~WidgetTest() override;
    void SetUp() override;
    void TearDown() override;  // no field showed a message box
    // A field of class T at (x, y) from the top of the host, 160 x 22 pixels.
    template <class T>
    T* Make(int x, int y, int width = 160, int height = 22) {
        return new T(host.get(), ++ids, gui::POINT{x, host->Form()->height() - y - height},
                     gui::DIMENSION{width, height});
    }
    // Runs `inside` once the next modal dialog is up (and then ends it if it
    // is still open).
    void WhenModal(std::function<void(QWidget* dialog)> inside);
    // Runs `inside` once a popup menu is open (and then closes it).
    void WhenMenu(std::function<void(QMenu* menu)> inside, int tries = 0);

    rt::SettingsGuard settings;
    gui::testing::ScriptedMessageBoxes boxes;
    int beeps = 0;
    int ids = 100;
    std::unique_ptr<Host> host;
};

}  // namespace controlstest
