#pragma once
// Runtime-style accessors of the number settings, named as the program
// calls them: each without an argument reads, with one sets and returns the
// previous value.
namespace rt {

int SetDecimal();
int SetDecimal(int decimals);
bool SetFixed();
bool SetFixed(bool on);
bool SetScience();
bool SetScience(bool on);
char SetDecimalSep();
char SetDecimalSep(char sep);
char SetThousandSep();
char SetThousandSep(char sep);

}  // namespace rt
