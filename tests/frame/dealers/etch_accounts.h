#pragma once
// Etch accounts as a clerk may type them into the dealer windows, the
// message that refuses each ("" when it is taken) and what is stored of one
// taken; and an etch contract entered for a dealer in the etch add window.
#include "frame_fixture.h"

#include "frame/dealers/etch_account.h"
#include "frame/session.h"
#include "vehicle/addetch.h"

#include "rdd/dbserver.h"

#include <ostream>
#include <string>
#include <utility>

namespace frametest {

struct AccountCase {
    const char* name;
    const char* account;
    const char* refusal;
    const char* stored = nullptr;  // when taken and not stored as typed
    const char* gridRefusal = nullptr;  // the dealer grid's, where it differs (no picture makes capitals there)
};

inline const AccountCase kAccountCases[] = {
    {"Plain", "AB12", ""},
    // In capitals, as the etch add window shows and looks it up: the new
    // dealer window's picture makes them, the grid refuses small letters.
    {"SmallLetters", "ab12", "", "AB12", dealers::kEtchAccountSmallLetters},
    {"FiveCharacters", "ABCDE", ""},
    {"DotInside", "A.B", ""},
    {"Empty", "", ""},
    {"SixCharacters", "ABCDEF", dealers::kEtchAccountTooLong},
    {"Slash", "AB/12", dealers::kEtchAccountNoFileName},
    {"Backslash", "AB\\1", dealers::kEtchAccountNoFileName},
    {"Dot", ".", dealers::kEtchAccountNoFileName},
    {"DotDot", "..", dealers::kEtchAccountNoFileName},
    {"Colon", "C:12", dealers::kEtchAccountNoFileName},
    {"Star", "A*", dealers::kEtchAccountNoFileName},
    {"Question", "A?", dealers::kEtchAccountNoFileName},
    {"Quote", "A\"B", dealers::kEtchAccountNoFileName},
    {"Angle", "A<B", dealers::kEtchAccountNoFileName},
    {"Bar", "A|B", dealers::kEtchAccountNoFileName},
    {"ControlCharacter", "A\tB", dealers::kEtchAccountNoFileName},
};

inline void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

inline std::string Stored(const AccountCase& c) { return c.stored ? c.stored : c.account; }

// The etch add window opened from the shell's menu for `dealer`, one
// contract typed into it and accepted, the window closed: the account of
// the etch row saved, "" when none was.
inline std::string EtchContractAccount(frame::STANDARDSHELLWINDOW& shell, long dealer) {
    frame::CURRENT_DLR_ID = dealer;
    shell.MenuCommand(24857);  // File, "New Etch Policy -New AFI"
    vehicle::ADDETCH* window = nullptr;
    for (gui::WINDOW* w : shell.ChildWindows())
        if (auto* etch = dynamic_cast<vehicle::ADDETCH*>(w)) window = etch;
    frame::CURRENT_DLR_ID = 0;
    if (!window) return "(no etch window)";
    const std::pair<const char*, const char*> contract[] = {{"MAPP_DTE", "03/07/2006"}, {"MLNAME", "SMITH"},
                                                            {"METCH_CDE", "E100"},       {"MVIN", "ABC123"},
                                                            {"MTERM", "3"},              {"MAMT_DUE", "125.50"}};
    for (const auto& [control, text] : contract) FrameTest::Type(*window, control, text);
    FrameTest::Click(*window, "PBACCEPT");
    window->EndWindow();
    rdd::DBSERVER etch("ETCH", true, true);
    etch.GoTop();
    return etch.Eof() ? std::string() : rt::RTrim(etch.FieldGet("ETCH_ID").AsText());
}

}  // namespace frametest
