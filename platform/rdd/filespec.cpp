/*
 * Splits a file name into parts that can be changed separately and joins them again for use.
 * FullPath only builds text, while Find and Resolve search the folder for a matching name.
 */
#include "filespec.h"

#include "name_match.h"

#include <cerrno>
#include <unistd.h>

#include <string>

namespace rdd {

namespace {

std::string CurrentDirectory() {
    std::string buf(256, '\0');
    // ERANGE means the buffer is too small, so it doubles from 256 to 512 and on; another error
    // falls back to the root.
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    buf.resize(buf.find('\0'));
    return buf;
}

}  // namespace

FILESPEC::FILESPEC(std::string_view fullName) {
    std::string name(fullName);
    size_t slash = name.rfind('/');
    // Cutting the folder off first keeps a dot in it from starting the extension: "/a.b/c" has
    // none.
    if (slash != std::string::npos) {
        path_ = name.substr(0, slash + 1);
        name.erase(0, slash + 1);
    }
    // The extension starts at the last dot, unless the name is nothing but it
    // (".profile" has no extension).
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        extension_ = name.substr(dot);
        name.erase(dot);
    }
    fileName_ = std::move(name);
}

void FILESPEC::Path(std::string p) {
    path_ = std::move(p);
    if (!path_.empty() && path_.back() != '/') path_ += '/';
}

std::string FILESPEC::FullPath() const {
    std::string folder = drive_ + path_;
    if (folder.empty() || folder.front() != '/') {
        std::string cwd = CurrentDirectory();
        if (cwd.back() != '/') cwd += '/';
        folder = cwd + folder;
    }
    return folder + fileName_ + extension_;
}

bool FILESPEC::Find() const { return !Resolve().empty(); }

std::string FILESPEC::Resolve(std::string_view defaultExt) const {
    std::string name = fileName_ + extension_;
    if (name.empty()) return {};
    if (extension_.empty() && !defaultExt.empty()) name += defaultExt;
    std::string folder = drive_ + path_;
    // "." serves the search alone; the result is joined to the empty folder and stays relative.
    std::string found = FindNoCase(folder.empty() ? std::string(".") : folder, name);
    if (found.empty()) return {};
    return folder + found;
}

std::string CurDrive() { return {}; }

std::string CurDir() {
    std::string cwd = CurrentDirectory();
    size_t i = 0;
    while (i < cwd.size() && cwd[i] == '/') ++i;
    // At the root the whole string is skipped and the result is empty.
    return cwd.substr(i);
}

}  // namespace rdd
