#pragma once
// Records the programs that the code under test starts, instead of
// starting them, for as long as it lives.
#include "runtime/winexec.h"

#include <vector>

namespace frametest {

class StartedPrograms {
public:
    StartedPrograms() {
        rt::SetStartProgramHandlerForTesting([this](const rt::ProgramStart& s) {
            started_.push_back(s);
            return 33u;
        });
    }
    ~StartedPrograms() { rt::SetStartProgramHandlerForTesting({}); }
    StartedPrograms(const StartedPrograms&) = delete;
    StartedPrograms& operator=(const StartedPrograms&) = delete;

    const std::vector<rt::ProgramStart>& All() const { return started_; }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& s : started_) lines.push_back(s.commandLine);
        return lines;
    }

private:
    std::vector<rt::ProgramStart> started_;
};

}  // namespace frametest
