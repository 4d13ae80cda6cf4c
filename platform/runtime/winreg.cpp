/*
 * Holds registry keys in memory for the life of the process, in one map from key path to values
 * and another from open handle to key path. Opening gives a path a new number; reads and writes go
 * from number to path to values, so a handle holds no pointer into the key map. One mutex guards
 * both maps and the counter.
 */
#include "winreg.h"

#include "value.h"

#include <map>
#include <mutex>

namespace rt {

namespace {

struct Store {
    std::mutex mutex;
    // "root\PATH" in capitals -> value name in capitals -> data.
    std::map<std::string, std::map<std::string, std::string>> keys;
    // Several handles may name the same key.
    std::map<HKEY, std::string> open;
    // Counts up, and closing a handle doesn't give its number back.
    HKEY next = 1;
};

Store& store() {
    static Store s;
    return s;
}

std::string KeyPath(HKEY root, std::string_view sub) {
    std::string path = std::to_string(root);
    std::string part;
    auto flush = [&] {
        if (!part.empty()) path += "\\" + Upper(part);
        part.clear();
    };
    for (char c : sub) {
        if (c == '\\') flush();
        else part += c;
    }
    flush();
    return path;
}

// Handles given out by an open call are not accepted as roots.
bool IsRoot(HKEY k) { return k >= HKEY_CLASSES_ROOT && k <= 0x80000006u; }

long Open(HKEY root, std::string_view sub, HKEY* key, bool create) {
    if (!key || !IsRoot(root)) return ERROR_INVALID_HANDLE;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const std::string path = KeyPath(root, sub);
    if (!s.keys.count(path)) {
        if (!create) return ERROR_FILE_NOT_FOUND;
        // Makes the keys above first: for root\A\B it touches root, then root\A. Indexing leaves
        // the values of existing keys alone.
        for (size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            s.keys[path.substr(0, at)];
        s.keys[path];
    }
    *key = s.next++;
    s.open[*key] = path;
    return ERROR_SUCCESS;
}

}  // namespace

long RegOpenKey(HKEY root, std::string_view subKey, HKEY* key) { return Open(root, subKey, key, false); }
long RegCreateKey(HKEY root, std::string_view subKey, HKEY* key) { return Open(root, subKey, key, true); }

long RegQueryValueEx(HKEY key, std::string_view name, std::string* data, size_t size) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto k = s.open.find(key);
    if (k == s.open.end()) return ERROR_INVALID_HANDLE;
    auto values = s.keys.find(k->second);
    // A handle stays open when its key is deleted; reading through it then finds no key.
    if (values == s.keys.end()) return ERROR_FILE_NOT_FOUND;
    auto v = values->second.find(Upper(name));
    if (v == values->second.end()) return ERROR_FILE_NOT_FOUND;
    // The ending zero counts: a text of 5 bytes needs a size of 6. On failure the caller's data is
    // unchanged.
    if (v->second.size() + 1 > size) return ERROR_MORE_DATA;
    if (data) *data = v->second;
    return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY key, std::string_view name, std::string_view data) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto k = s.open.find(key);
    if (k == s.open.end()) return ERROR_INVALID_HANDLE;
    s.keys[k->second][Upper(name)] = std::string(data);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Drops the handle only; the key and its values stay.
    return s.open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegDeleteKey(HKEY root, std::string_view subKey) {
    if (!IsRoot(root)) return ERROR_INVALID_HANDLE;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const std::string path = KeyPath(root, subKey);
    if (!s.keys.erase(path)) return ERROR_FILE_NOT_FOUND;
    // The added backslash spares siblings: deleting A\B takes A\B\C but not A\BC. The map is
    // sorted, so the keys below stand together and the loop can stop at the first other one.
    const std::string below = path + "\\";
    for (auto it = s.keys.lower_bound(below); it != s.keys.end() && it->first.starts_with(below);)
        it = s.keys.erase(it);
    return ERROR_SUCCESS;
}

}  // namespace rt
