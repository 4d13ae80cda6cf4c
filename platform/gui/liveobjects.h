#pragma once
// What the window library can tell of the live objects it keeps: every open
// window (an object registered with its owner) and its caption (a text).
// A developer's dump reads them; nothing else depends on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gui {

struct LiveObject {
    int origin = 2;          // 1: made by compiled code; 2: registered as a kid of its owner
    int type = 6;            // 1 "*", 2 "**", 3 "FLOAT", 4 "****", 5 "ARRAY", 6 "OBJECT", 7 "STRING"
    uintptr_t address = 0;   // where it lives
    size_t size = 0;         // bytes
    uintptr_t referrer = 0;  // the object that holds it (its owner window; 0 for none)
    std::string value;       // a window's class name, or the text
};

// Frees first what closed windows left for deletion (the library's
// collection), unless a collection is running already; `flags` are kept
// for the caller's dump call and select nothing yet. At most `capacity`
// entries, in a stable order (windows by name, each followed by its caption).
std::vector<LiveObject> LiveObjects(size_t capacity, unsigned flags = 0);

}  // namespace gui
