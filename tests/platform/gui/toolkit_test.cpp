// The program runs only with the toolkit it was built against, and says so
// plainly when it is another.
#include "gui/toolkit.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(Toolkit, TheVersionBuiltAgainstRunsAnyOtherIsToldPlainly) {
    EXPECT_EQ(gui::ToolkitMismatch("6.4.2", "6.4.2"), "");
    for (const char* other : {"6.4.3", "6.5.0", "6.4"}) {
        const std::string why = gui::ToolkitMismatch("6.4.2", other);
        EXPECT_NE(why.find("built with version 6.4.2"), std::string::npos) << why;
        EXPECT_NE(why.find(std::string("version ") + other + " is installed"), std::string::npos) << why;
    }
    // This build runs with the toolkit it was built against.
    EXPECT_EQ(gui::ToolkitMismatch(QT_VERSION_STR, qVersion()), "");
}

}  // namespace
