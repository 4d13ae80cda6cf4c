/*
 * Reads and writes INI files by loading the whole file as a list of lines, finding the section as
 * an index range and scanning that range for the key. Reading and writing go through the same
 * helpers, so both agree on which line holds a key. A write changes the list in memory, puts it
 * into a temporary file and renames that over the target. Nothing is cached between calls: each
 * one reads the file again.
 */
#include "runtime/profile.h"

#include "runtime/value.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace rt {
namespace {

// Empty means no override. The static is built on first use, so it is ready however early it is
// called.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    if (!in) return lines;
    std::string line;
    while (std::getline(in, line)) {
        // The writer adds CR LF to every line, so a CR kept here would double with each rewrite.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The section name of a "[name]" line, or nothing.
bool SectionOf(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    auto close = t.find(']');
    // Text after the "]" is ignored: "[ Main ] x" gives "Main".
    if (close == std::string::npos) return false;
    name = Trim(std::string_view(t).substr(1, close - 1));
    return true;
}

bool KeyIs(const std::string& line, std::string_view key) {
    auto eq = line.find('=');
    std::string name;
    // A header such as "[a=b]" holds a "=" but is no key.
    if (eq == std::string::npos || SectionOf(line, name)) return false;
    return EqualsNoCase(Trim(std::string_view(line).substr(0, eq)), Trim(key));
}

// Lines [begin, end) of the section's body; begin = npos when it is missing.
void FindSection(const std::vector<std::string>& lines, std::string_view section, size_t& begin, size_t& end) {
    // The first section of that name counts, and the next header of whatever name ends it. For
    // "[A]", "x=1", "[B]" section A gives begin 1 and end 2. A header on the last line gives an
    // empty range, not a missing one.
    begin = end = std::string::npos;
    std::string name;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!SectionOf(lines[i], name)) continue;
        if (begin != std::string::npos) {
            end = i;
            return;
        }
        if (EqualsNoCase(name, Trim(section))) begin = i + 1;
    }
    if (begin != std::string::npos) end = lines.size();
}

}  // namespace

void SetWindowsFolderForTesting(std::string folder) { FolderOverride() = std::move(folder); }

std::string WindowsFolder() {
    std::string folder = FolderOverride();
    if (folder.empty()) {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
        if (xdg && xdg[0] == '/') folder = std::string(xdg) + "/quennet";
        else {
            const char* home = std::getenv("HOME");
            folder = std::string(home && *home ? home : ".") + "/.config/quennet";
        }
    }
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string ProfilePath(std::string_view file) {
    std::string name(file);
    for (char& c : name)
        if (c == '\\') c = '/';
    // A name with a slash is used as it is, so a relative one depends on the current folder.
    if (name.find('/') == std::string::npos) return WindowsFolder() + name;
    return name;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file) {
    const std::string path = ProfilePath(file);
    std::vector<std::string> lines = ReadLines(path);
    const std::string entry = std::string(key) + "=" + std::string(value);

    size_t begin, end;
    FindSection(lines, section, begin, end);
    if (begin == std::string::npos) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    } else {
        // A new key goes after the last filled line, so blank lines before the next header stay
        // below it. With "[A]", "a=1", "", "[B]" the range is 1 to 3, lastFilled becomes 2 and the
        // entry lands before the blank line.
        size_t at = std::string::npos, lastFilled = begin;
        for (size_t i = begin; i < end; ++i) {
            if (KeyIs(lines[i], key)) {
                at = i;
                break;
            }
            if (!Trim(lines[i]).empty()) lastFilled = i + 1;
        }
        if (at != std::string::npos) lines[at] = entry;
        else lines.insert(lines.begin() + static_cast<long>(lastFilled), entry);
    }

    std::error_code ec;
    std::filesystem::path target(path);
    // A linked profile file is written where the link points, and stays linked.
    if (std::filesystem::is_symlink(target, ec)) {
        // Renaming over the link would replace the link itself, so its target is found first.
        std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary file lies beside the target because a rename cannot cross file systems; the
    // process id keeps two processes off the same name.
    const std::string temp = target.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const std::string& l : lines) out << l << "\r\n";
        // Buffered output may fail only now, so the stream is tested again after the flush, before
        // the old file is replaced.
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    size_t size, std::string_view file) {
    const std::vector<std::string> lines = ReadLines(ProfilePath(file));
    std::string value(fallback);
    size_t begin, end;
    FindSection(lines, section, begin, end);
    if (begin != std::string::npos)
        for (size_t i = begin; i < end; ++i)
            if (KeyIs(lines[i], key)) {
                // The value starts after the first "=", so "k=a=b" gives "a=b". Quotes come off
                // after trimming, which keeps blanks inside them.
                value = Trim(std::string_view(lines[i]).substr(lines[i].find('=') + 1));
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                break;
            }
    // The size counts one place for a terminator, as in a C buffer: 5 allows four characters. Zero
    // must leave here, since size - 1 would wrap around. The fallback is cut too.
    if (size == 0) return {};
    if (value.size() > size - 1) value.resize(size - 1);
    return value;
}

}  // namespace rt
