/*
 * Builds the file name of a report's PDF and moves the finished temporary file to it. PutInPlace
 * has WholePdf check the file, then tries the name and its numbered forms until one is free. The
 * temporary name is removed whether or not that worked.
 */
#include "qztrun/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace qztrun {
namespace {

// A PDF is whole when it ends with its end-of-file marker.
bool WholePdf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 32) return false;
    // The marker may be followed by line ends, so the last 64 bytes are searched, or the whole of
    // a shorter file.
    const std::streamoff tail = std::min<std::streamoff>(size, 64);
    in.seekg(size - tail);
    std::string end(size_t(tail), '\0');
    in.read(end.data(), tail);
    return in && end.find("%%EOF") != std::string::npos;
}

}  // namespace

std::string ReportFileName(int number, const std::string& title, std::time_t when) {
    std::string clean;
    for (unsigned char c : title) clean += (c < 32 || c == '/' || c == '\\' || c == ':' || c == 127) ? '-' : char(c);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H%M%S", &local);
    char num[8];
    std::snprintf(num, sizeof num, "%02d", number);
    return std::string(num) + " " + clean + " " + stamp + ".pdf";
}

std::string PutInPlace(const std::string& temp, const std::string& folder, const std::string& name,
                       std::string* error) {
    std::error_code ec;
    std::string placed;
    if (!WholePdf(temp)) {
        *error = "the report file could not be written whole";
    } else {
        // Takes off ".pdf", so `name` must end in those four characters.
        const std::string stem = name.substr(0, name.size() - 4);
        // A second "A.pdf" becomes "A (2).pdf"; the numbers stop at 99.
        for (int n = 1; n < 100 && placed.empty(); ++n) {
            const std::string path = folder + "/" + (n == 1 ? name : stem + " (" + std::to_string(n) + ").pdf");
            // link() never replaces a file that is there.
            if (::link(temp.c_str(), path.c_str()) == 0) {
                placed = path;
            } else if (errno == EPERM || errno == EOPNOTSUPP) {
                // A file system without links: rename, having looked first.
                if (std::filesystem::exists(path, ec)) continue;
                if (::rename(temp.c_str(), path.c_str()) == 0) placed = path;
                break;
            } else if (errno != EEXIST) {
                // Another error, such as a missing folder, would meet every other name too.
                break;
            }
        }
        if (placed.empty()) *error = "cannot put the report in " + folder + ": " + std::strerror(errno);
    }
    // After link() both names lead to the same file, so removing this one leaves the report; after
    // a rename there is nothing left to remove.
    std::filesystem::remove(temp, ec);
    return placed;
}

}  // namespace qztrun
