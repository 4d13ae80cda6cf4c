#pragma once
// Running the Python scripts of this folder with Debian's DBF modules.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace rdd::testing {

// The python modules come from Debian's packages, for the system python.
inline constexpr const char* kPython = "/usr/bin/python3";

// Runs a script of this folder; its exit code, with its output in `output`.
inline int RunPython(const std::string& script, const std::string& args, std::string* output) {
    std::string command = std::string(kPython) + " " + RDD_PYTHON_DIR + "/" + script + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output->append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace rdd::testing
