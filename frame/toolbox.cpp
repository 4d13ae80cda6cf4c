/*
 * Small independent helpers, mostly a thin layer over the runtime: they pass their arguments on
 * and turn the result into a plain string or bool. The two key and type tables are constant, and
 * this code keeps no state of its own between calls. TEMPFILE builds on TEMPPATH; the others do
 * not call each other.
 */
#include "frame/toolbox.h"

#include "gui/liveobjects.h"
#include "runtime/debugout.h"
#include "runtime/lowfile.h"
#include "runtime/namedlock.h"
#include "runtime/tempfiles.h"
#include "runtime/value.h"

#include <cstdio>
#include <iostream>
#include <utility>

namespace frame {

namespace {

// Digits appear twice, once for each of their two code ranges, but a code appears only once, so
// the order of the rows does not matter to VKC2C.
constexpr std::pair<int, char> kKeys[] = {
    {48, '0'}, {49, '1'}, {50, '2'}, {51, '3'}, {52, '4'}, {53, '5'}, {54, '6'}, {55, '7'}, {56, '8'}, {57, '9'},
    {65, 'A'}, {66, 'B'}, {67, 'C'}, {68, 'D'}, {69, 'E'}, {70, 'F'}, {71, 'G'}, {72, 'H'}, {73, 'I'}, {74, 'J'},
    {75, 'K'}, {76, 'L'}, {77, 'M'}, {78, 'N'}, {79, 'O'}, {80, 'P'}, {81, 'Q'}, {82, 'R'}, {83, 'S'}, {84, 'T'},
    {85, 'U'}, {86, 'V'}, {87, 'W'}, {88, 'X'}, {89, 'Y'}, {90, 'Z'},
    {96, '0'}, {97, '1'}, {98, '2'}, {99, '3'}, {100, '4'}, {101, '5'}, {102, '6'}, {103, '7'}, {104, '8'}, {105, '9'},
};
// 10 digits, 26 letters and 10 keypad digits make 46; a row dropped or added by mistake stops the
// build.
static_assert(std::size(kKeys) == 46);

// Indexed by the type number of a live object, so the order is fixed; MYGCDUMP reads entries 1 to
// 7 only.
constexpr const char* kTypeNames[] = {"", "*", "**", "FLOAT", "****", "ARRAY", "OBJECT", "STRING"};
constexpr size_t kDumpEntries = 100;

std::string Address(uintptr_t a) {
    char text[24];
    std::snprintf(text, sizeof text, "%p", reinterpret_cast<void*>(a));
    return text;
}

}  // namespace

std::string TEMPPATH() { return rt::RTrim(rt::GetTempPath()); }

std::string TEMPFILE() { return rt::GetTempFileName(TEMPPATH(), "$$$", 0); }

bool ALREADYRUNNING(std::string_view name) { return rt::CreateNamedLock(name); }

bool NETOPENCHECK(std::string_view file, unsigned mode, int tries) {
    // Negative counts are treated like 0, so the loop below runs at least once.
    if (tries <= 0) tries = 3;
    for (int n = 1; n <= tries; ++n) {
        int handle = rt::FOpen(file, mode);
        // Handle 0 is a valid one; only a negative value means that the open failed.
        if (handle >= 0) {
            rt::FClose(handle);
            return true;
        }
    }
    return false;
}

std::string VKC2C(int keyCode) {
    for (auto [code, c] : kKeys)
        if (code == keyCode) return std::string(1, c);
    return {};
}

void MYGCDUMP(unsigned flags) {
    const std::vector<gui::LiveObject> entries = gui::LiveObjects(kDumpEntries, flags);
    std::ostream& out = std::cout;
    out << "Number of Active References: " << entries.size() << "\n\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const gui::LiveObject& e = entries[i];
        // A type number outside the table prints as blank instead of reading past its end.
        const bool known = e.type >= 1 && e.type <= 7;
        out << i + 1 << ":\n"
            << "Created by : " << (e.origin == 1 ? "Compiler" : "RegisterKid()") << "\n"
            << "Var. Type  : " << (known ? kTypeNames[e.type] : "") << "\n"
            << "Dyn. Addr. : " << Address(e.address) << "\n"
            << "Size (bytes): " << e.size << "\n"
            << "Ref. Addr. : " << Address(e.referrer) << "\n"
            << "Value      : " << e.value << "\n";
    }
    out.flush();
}

void MYDEBUG(std::string_view text) {
    // std::endl flushes, so the line is out even if the program stops right after it.
    std::cerr << text << std::endl;
    rt::DebugOut(text);
}

}  // namespace frame
