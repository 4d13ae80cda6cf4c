/*
 * Checks that SetDeleted returns the value in force before the call, that a SettingsGuard restores
 * the settings when its scope ends, and which date order and separators the C locale loads.
 */
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Settings, DefaultsAndGuard) {
    {
        rt::SettingsGuard g;
        EXPECT_FALSE(rt::SetDeleted(true));
        EXPECT_TRUE(rt::SetDeleted());
        rt::SetEpoch(2000);
    }
    EXPECT_FALSE(rt::SetDeleted());
    EXPECT_FALSE(rt::SetExclusive());
    EXPECT_EQ(rt::SetEpoch(), 1900);
}

TEST(Settings, CLocaleIsMonthDayYear) {
    rt::SettingsGuard g;
    setenv("LC_ALL", "C", 1);
    // Starts from a different order, so that MDY afterwards can only come from the load.
    rt::settings().dateOrder = rt::DateOrder::DMY;
    rt::LoadLocaleSettings();
    unsetenv("LC_ALL");
    EXPECT_EQ(rt::settings().dateOrder, rt::DateOrder::MDY);
    EXPECT_EQ(rt::settings().dateSeparator, '/');
    EXPECT_EQ(rt::settings().decimalSep, '.');
}
