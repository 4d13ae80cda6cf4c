#pragma once
// Starting another program as the platform's WinExec does: the command line
// is split as Windows splits it, the program is looked for in this
// program's own folder, then the current folder, then the PATH (letter case
// aside, ".exe" added to a name without extension when that is what
// exists), and started detached in the current folder. It returns at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct ProgramStart {
    std::string commandLine;
    std::string program;                 // the file found ("" when none)
    std::vector<std::string> arguments;  // after the program name
    std::string folder;                  // the current folder it starts in
};

// Above 31 when the program was started; 2 when it was not found; 0 when
// the system could not start it.
unsigned WinExec(std::string_view commandLine, int show = 1);

// The words of a command line, as Windows reads arguments: blanks separate,
// quotes group, backslashes escape quotes. The first word (the program) ends
// at the first blank unless it is quoted.
std::vector<std::string> SplitCommandLine(std::string_view line);
// The file a program name stands for; "" when none is found.
std::string FindProgram(std::string_view name);

// Test seam: the handler answers in place of starting anything.
void SetStartProgramHandlerForTesting(std::function<unsigned(const ProgramStart&)> handler);

}  // namespace rt
