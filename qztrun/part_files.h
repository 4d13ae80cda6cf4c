#pragma once
// The hidden files that reports are written into before they are whole:
// each names the run that writes it (host and process), is removed when
// that run is stopped by a signal, and is removed by a later run on the
// same host once its writer is gone. Other hosts' files are left alone: a
// data folder may be shared, and their writers cannot be seen from here.
#include <string>

namespace qztrun {

// A temporary name for writing `folder`/`name`, in the same folder:
// ".<name>.<process>@<host>.part".
std::string TemporaryPath(const std::string& folder, const std::string& name);

// Removes the temporary files in `folder` of runs on this host whose
// process has ended.
void RemoveLeftoverParts(const std::string& folder);

// While it lives, SIGTERM, SIGINT and SIGHUP remove `path` before they end
// the run as they would have (a signal that was ignored stays ignored).
class PartFileGuard {
public:
    explicit PartFileGuard(const std::string& path);
    ~PartFileGuard();
    PartFileGuard(const PartFileGuard&) = delete;
    PartFileGuard& operator=(const PartFileGuard&) = delete;
};

}  // namespace qztrun
