#include "qztrun/part_files.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits.h>
#include <system_error>
#include <unistd.h>

namespace qztrun {
namespace {

constexpr std::string_view kSuffix = ".part";
constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

std::string HostName() {
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) return "localhost";
    std::string name(host);
    // Kept to what a file name holds and what parsing the name back relies on.
    for (char& c : name)
        if (c == '/' || c == '@') c = '-';
    return name;
}

// The writer's process of a temporary file written on this host; 0 for a
// file of another host or another name.
pid_t WriterHere(const std::string& file, const std::string& host) {
    if (file.size() <= kSuffix.size() || file[0] != '.' || !file.ends_with(kSuffix)) return 0;
    const std::string_view stem(file.data(), file.size() - kSuffix.size());
    const size_t at = stem.rfind('@');
    if (at == std::string_view::npos || stem.substr(at + 1) != host) return 0;
    const size_t dot = stem.rfind('.', at);
    if (dot == std::string_view::npos) return 0;
    const std::string_view digits = stem.substr(dot + 1, at - dot - 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return pid_t(std::stol(std::string(digits)));
}

// The path that a signal removes; written only while no handler is set.
char gPart[PATH_MAX];
struct sigaction gBefore[kSignals.size()];
bool gHandled[kSignals.size()];

void OnSignal(int signal) {
    // Only async-signal-safe calls: the handler was reset on entry, so the
    // signal raised again ends the process once this returns.
    ::unlink(gPart);
    ::raise(signal);
}

}  // namespace

std::string TemporaryPath(const std::string& folder, const std::string& name) {
    return folder + "/." + name + "." + std::to_string(::getpid()) + "@" + HostName() + std::string(kSuffix);
}

void RemoveLeftoverParts(const std::string& folder) {
    const std::string host = HostName();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const pid_t writer = WriterHere(entry.path().filename().string(), host);
        // A process of another user still answers, with EPERM.
        if (writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), ec);
    }
}

PartFileGuard::PartFileGuard(const std::string& path) {
    const size_t n = std::min(path.size(), sizeof gPart - 1);
    std::memcpy(gPart, path.data(), n);
    gPart[n] = '\0';
    for (size_t i = 0; i < kSignals.size(); ++i) {
        gHandled[i] = ::sigaction(kSignals[i], nullptr, &gBefore[i]) == 0 && gBefore[i].sa_handler != SIG_IGN;
        if (!gHandled[i]) continue;
        struct sigaction on {};
        on.sa_handler = OnSignal;
        on.sa_flags = SA_RESETHAND;
        sigemptyset(&on.sa_mask);
        for (int s : kSignals) sigaddset(&on.sa_mask, s);
        ::sigaction(kSignals[i], &on, nullptr);
    }
}

PartFileGuard::~PartFileGuard() {
    for (size_t i = 0; i < kSignals.size(); ++i)
        if (gHandled[i]) ::sigaction(kSignals[i], &gBefore[i], nullptr);
}

}  // namespace qztrun
