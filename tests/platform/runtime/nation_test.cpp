/*
 * Checks the month, weekday and message words, and that the module named in the settings decides
 * which language they come from. A lookup outside the tables gives empty text, and a name that
 * matches no module falls back to English.
 */
#include "runtime/nation.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Nation, EnglishWordsByDefault) {
    EXPECT_EQ(rt::GetNatDLL(), "English");
    EXPECT_EQ(rt::NMonth(1), "January");
    EXPECT_EQ(rt::NMonth(12), "December");
    EXPECT_EQ(rt::NMonth(13), "");
    EXPECT_EQ(rt::CDoW(rt::Date::FromYmd(1996, 10, 20)), "Sunday");
    EXPECT_EQ(rt::CMonth(rt::Date::FromYmd(1996, 10, 20)), "October");
    EXPECT_EQ(rt::CDoW(rt::Date()), "");
    EXPECT_EQ(rt::NationMessage(rt::kMsgTrueLetter), "T");
    EXPECT_EQ(rt::NationMessage(rt::kMsgTrueWord), "TRUE");
    EXPECT_EQ(rt::NationMessage(rt::kMsgYesLetter), "Y");
    EXPECT_EQ(rt::NationMessage(rt::kMsgYesWord), "YES");
    // The last of eight consecutive message codes; 0x2009 and 0x2000 lie just past either end and
    // have no word.
    EXPECT_EQ(rt::NationMessage(0x2008), "NO");
    EXPECT_EQ(rt::NationMessage(0x2009), "");
    EXPECT_EQ(rt::NationMessage(0x2000), "");
}

TEST(Nation, SwitchingTheModuleSwitchesTheWords) {
    rt::SettingsGuard guard;
    rt::NationModule de{"Deutsch",
                        {"Januar", "Februar", "Maerz", "April", "Mai", "Juni", "Juli", "August", "September",
                         "Oktober", "November", "Dezember"},
                        {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
                        {"W", "F", "WAHR", "FALSCH", "J", "N", "JA", "NEIN"}};
    // The module must be registered before its name is of use in the settings, since an unknown
    // name selects English, as the last step shows.
    rt::RegisterNation(de);
    rt::settings().nation = "Deutsch";
    EXPECT_EQ(rt::GetNatDLL(), "Deutsch");
    EXPECT_EQ(rt::NMonth(3), "Maerz");
    EXPECT_EQ(rt::NationMessage(rt::kMsgYesWord), "JA");
    rt::settings().nation = "Klingon";  // unknown: English
    EXPECT_EQ(rt::GetNatDLL(), "English");
}

}  // namespace
