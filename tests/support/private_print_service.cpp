/*
 * Runs a script that starts a temporary CUPS server, and learns from the KEY=value lines it prints
 * where the server, its queue and its output folder are. The process id decides whether the
 * service counts as running; Stop() ends that process and resets the id to 0. Clients have to be
 * pointed at the socket before they print. Jobs are then found as files in the output folder,
 * which outlives Stop() and goes with the destructor.
 */
#include "private_print_service.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Quotes a string for the shell. A single quote inside closes the quoting, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

PrivatePrintService::PrivatePrintService(Options options) {
    // Ended with this process at the latest, should it die before Stop().
    std::string command = Quote(PRIVATE_CUPS_SCRIPT) + " start --owner " + std::to_string(::getpid());
    if (!options.isDefault) command += " --no-default";
    if (!options.accepting) command += " --rejecting";
    if (options.stopped) command += " --stopped";
    command += " 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char line[4096];
        while (fgets(line, sizeof line, p)) {
            std::string l(line);
            if (!l.empty() && l.back() == '\n') l.pop_back();
            // Without an equals sign the key is empty and the line is kept for the error text;
            // npos + 1 wraps to 0, so substr stays in range.
            const size_t eq = l.find('=');
            const std::string key = l.substr(0, eq == std::string::npos ? 0 : eq), value = l.substr(eq + 1);
            if (key == "CUPS_FOLDER") folder_ = value;
            else if (key == "CUPS_SERVER") server_ = value;
            else if (key == "PRINT_OUTPUT") output_ = value;
            else if (key == "PRINT_QUEUE") queue_ = value;
            else if (key == "CUPSD_PID") pid_ = std::atoi(value.c_str());
            else out += l + "\n";
        }
        // A failing script overrides a process id that it already printed.
        if (pclose(p) != 0) pid_ = 0;
    }
    if (pid_ <= 0) error_ = "the private print service did not start: " + out;
}

PrivatePrintService::~PrivatePrintService() {
    Stop();
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

void PrivatePrintService::Stop() {
    // Makes a second call harmless and keeps kill from getting 0 or a negative id, which would
    // signal whole process groups.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 200 && ::kill(pid_, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    pid_ = 0;
}

std::string PrivatePrintService::Environment() const { return "CUPS_SERVER=" + Quote(server_) + " "; }

void PrivatePrintService::UseHere() const { UseHere(server_); }

void PrivatePrintService::UseHere(const std::string& server) {
    // Set before the library is reset, so that its next lookup finds the new server.
    setenv("CUPS_SERVER", server.c_str(), 1);
    // The client library keeps the server it found first.
    cupsSetServer(nullptr);
}

std::vector<std::string> PrivatePrintService::Jobs(size_t atLeast) const {
    std::vector<std::string> jobs;
    for (int i = 0; i < 200; ++i) {
        jobs.clear();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(output_, ec))
            if (e.path().filename().string().rfind("job-", 0) == 0) jobs.push_back(e.path().string());
        if (jobs.size() >= atLeast) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Sorts by the number after "job-", so that job-10 follows job-9; sorting as text would put it
    // first.
    std::sort(jobs.begin(), jobs.end(), [](const std::string& a, const std::string& b) {
        return std::atoi(fs::path(a).filename().string().c_str() + 4) <
               std::atoi(fs::path(b).filename().string().c_str() + 4);
    });
    return jobs;
}

std::string PrivatePrintService::Missing() {
    return (fs::temp_directory_path() / ("no-print-service-" + std::to_string(::getpid())) / "cups.sock").string();
}

}  // namespace testsupport
