#pragma once
// The nation module: the words of one language that the runtime shows and
// reads (month and weekday names, the words and letters for true, false,
// yes and no). The module in use is named by settings().nation; "English"
// is built in, others can be registered.
#include "date.h"

#include <array>
#include <string>

namespace rt {

struct NationModule {
    std::string name;
    std::array<std::string, 12> months;   // January first
    std::array<std::string, 7> weekdays;  // Sunday first
    // Messages 0x2001 to 0x2008: the letter for true, for false, the word for
    // true, for false, the letter for yes, for no, the word for yes, for no.
    std::array<std::string, 8> logicWords;
};

// The message numbers of the logic words.
constexpr int kMsgTrueLetter = 0x2001;
constexpr int kMsgTrueWord = 0x2003;
constexpr int kMsgYesLetter = 0x2005;
constexpr int kMsgYesWord = 0x2007;

// Adds a module, or replaces the one of the same name.
void RegisterNation(const NationModule& module);
// The module named by settings().nation; English when that name is unknown.
const NationModule& CurrentNation();
// The name of the module in use.
std::string GetNatDLL();
// A message of the module in use by number; "" for numbers it has no text for.
std::string NationMessage(int number);

std::string NMonth(int month);  // "" outside 1..12
std::string CMonth(Date d);     // "" for the empty date
std::string CDoW(Date d);       // "" for the empty date

}  // namespace rt
