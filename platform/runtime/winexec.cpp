/*
 * Turns a command line into words, finds the file the first word names and starts it in a process
 * of its own. WinExec drives the path: SplitCommandLine, then FindProgram, then either the
 * installed handler or a double fork with exec. The handler lives in one process-wide slot without
 * a lock, so set it before other threads start programs.
 */
#include "runtime/winexec.h"

#include "runtime/value.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace rt {
namespace {

// Returns a reference, so the setter can replace the one function held here. While it is empty,
// WinExec starts real processes.
std::function<unsigned(const ProgramStart&)>& Handler() {
    static std::function<unsigned(const ProgramStart&)> h;
    return h;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// A file of that name in the folder, letter case aside.
std::string FindIn(const std::filesystem::path& folder, const std::string& name) {
    // With the error code, a folder that is missing or can't be opened gives an empty loop instead
    // of an exception, and the search moves on to the next folder.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!EqualsNoCase(entry.path().filename().string(), name)) continue;
        // A directory or a file without execute permission doesn't end the search: a later entry
        // whose name differs only in letter case can still match.
        if (entry.is_regular_file(ec) && ::access(entry.path().c_str(), X_OK) == 0) return entry.path().string();
    }
    return {};
}

// Gives an empty path when the link can't be read; FindProgram skips empty folders.
std::filesystem::path OwnFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size() && Blank(line[i])) ++i;
    if (i >= line.size()) return words;
    // The program name: quoted up to the next quote, else up to a blank.
    std::string program;
    if (line[i] == '"') {
        // Backslashes escape nothing in the program name. Without a closing quote the name takes
        // the rest of the line. Text right after the closing quote starts the first argument: "a"b
        // gives a and b.
        size_t end = line.find('"', i + 1);
        program = std::string(line.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
        i = end == std::string_view::npos ? line.size() : end + 1;
    } else {
        while (i < line.size() && !Blank(line[i])) program.push_back(line[i++]);
    }
    // Pushed even when empty, so the arguments still begin at the second word.
    words.push_back(program);
    // The arguments.
    while (true) {
        while (i < line.size() && Blank(line[i])) ++i;
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || !Blank(line[i]))) {
            // Backslashes are counted first because their meaning depends on whether a quote
            // follows the run.
            size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') ++slashes, ++i;
            if (i < line.size() && line[i] == '"') {
                // Before a quote, each pair gives one backslash and an odd one makes the quote
                // literal. Two and a quote give one backslash and switch quoting; three give one
                // backslash and a quote character.
                word.append(slashes / 2, '\\');
                if (slashes % 2) {
                    word.push_back('"');
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    word.push_back('"');  // "" inside quotes: one quote
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                // With no quote behind them the backslashes stand for themselves. The blank test
                // is repeated because the run may have ended at a separator, which must stay for
                // the loop to see.
                word.append(slashes, '\\');
                if (i < line.size() && (quoted || !Blank(line[i]))) word.push_back(line[i++]);
            }
        }
        // A pair of quotes alone arrives here as an empty word and is kept as an empty argument.
        words.push_back(word);
    }
    return words;
}

std::string FindProgram(std::string_view nameView) {
    std::string name(nameView);
    if (name.empty()) return {};
    std::filesystem::path given(name);
    // Both spellings are tried in one folder before the next folder is searched, so tool.exe in an
    // earlier folder wins over tool in a later one.
    std::vector<std::string> names{given.filename().string()};
    if (!given.has_extension()) names.push_back(names[0] + ".exe");
    auto search = [&](const std::filesystem::path& folder) -> std::string {
        for (const std::string& n : names)
            if (auto found = FindIn(folder, n); !found.empty()) return found;
        return {};
    };
    // A name with a folder part is looked for in that folder alone, not along the PATH.
    if (given.has_parent_path()) return search(given.parent_path());
    std::vector<std::filesystem::path> folders{OwnFolder(), std::filesystem::current_path()};
    if (const char* path = std::getenv("PATH")) {
        std::string p = path;
        // Empty pieces are skipped: /a::/b adds /a and /b. The last piece sets start past the end
        // of the text, which stops the loop.
        for (size_t start = 0; start <= p.size();) {
            size_t end = p.find(':', start);
            if (end == std::string::npos) end = p.size();
            if (end > start) folders.emplace_back(p.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const auto& folder : folders)
        if (!folder.empty())
            if (auto found = search(folder); !found.empty()) return found;
    return {};
}

unsigned WinExec(std::string_view commandLine, int) {
    ProgramStart start;
    start.commandLine = std::string(commandLine);
    std::vector<std::string> words = SplitCommandLine(commandLine);
    std::error_code ec;
    start.folder = std::filesystem::current_path(ec).string();
    if (!words.empty()) {
        start.program = FindProgram(words[0]);
        start.arguments.assign(words.begin() + 1, words.end());
    }
    // Asked before the not-found test, so a handler also sees starts whose program is empty.
    if (Handler()) return Handler()(start);
    if (start.program.empty()) return 2;

    // The pointers borrow the strings in start, which must not change until exec. The list must
    // end with a null, and its first entry is the path found, not the word typed.
    std::vector<char*> argv;
    argv.push_back(start.program.data());
    for (std::string& a : start.arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Detached: a child starts a new session and a grandchild runs the
    // program, so that nothing waits for it and it leaves no zombie.
    pid_t child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    // Waits only for the first child, which exits right after its own fork; the running program
    // doesn't hold up the caller.
    int status = 0;
    ::waitpid(child, &status, 0);
    return 33;
}

// An empty function brings real starts back.
void SetStartProgramHandlerForTesting(std::function<unsigned(const ProgramStart&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace rt
