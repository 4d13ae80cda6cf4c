// Index files that a pack or zap left not matching the rows, listed beside
// the table (rebuild_list.h; when the list is written and taken off:
// SAVES.md). SetIndex rebuilds a listed index file before attaching it: exclusive,
// or shared under the file lock, taken for it when nobody holds a lock on
// the table. An attach that cannot (read only, the table locked by another,
// the index file outside the table's folder, a rebuild that fails) refuses
// the file, naming it, or saying that a pack is running where its list is
// still held.
#include "server_state.h"

#include "status_text.h"

#include <algorithm>

namespace rdd {

bool DBSERVER::State::ListOrders(rebuild::Hold* hold) {
    if (orders.empty()) return true;
    // What an earlier pack left listed stays listed.
    std::vector<std::string> lines = rebuild::Listed(rebuildList).value_or(std::vector<std::string>{});
    for (const Order& o : orders) {
        std::string line = rebuild::LineFor(rebuildList, o.path);
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
    }
    return rebuild::List(rebuildList, lines, hold);
}

void DBSERVER::State::Unlist(const std::vector<std::string>& rebuilt) { rebuild::Unlist(rebuildList, rebuilt); }

void DBSERVER::State::UnlistOrders() {
    std::vector<std::string> paths;
    for (const Order& o : orders) paths.push_back(o.path);
    Unlist(paths);
}

void DBSERVER::State::DropUnfinishedList() {
    // Nobody else can be listing: a list left half made goes.
    if (!readOnly && file->Writable() && !shared) rebuild::DropUnfinished(rebuildList);
}

bool DBSERVER::State::RefuseListed(const std::string& shown) {
    return Fail(rebuild::Held(rebuildList) ? text::BeingPacked(display) : text::NeedsRebuild(shown, display));
}

bool DBSERVER::State::RebuildIfListed(const std::string& path, const std::string& shown) {
    // Asked before the index file is opened: a pack running elsewhere holds
    // it while it rebuilds it.
    auto listed = rebuild::Listed(rebuildList);
    if (!listed || !rebuild::Names(rebuildList, *listed, path)) return true;
    // Whatever the list names, only a file of the table's own folder is
    // written for it.
    if (readOnly || !file->Writable() || !rebuild::InFolder(rebuildList, path)) return RefuseListed(shown);
    const bool lock = shared && !fileLock;
    if (lock) {
        // This object's own row locks lie in the file lock's range: taking
        // it and letting go would let go of them too.
        if (!rowLocks.empty() || implicitLock != 0 || !file->LockFile()) return RefuseListed(shown);
        // Read again under the lock: another may have rebuilt it meanwhile.
        listed = rebuild::Listed(rebuildList);
        if (!listed || !rebuild::Names(rebuildList, *listed, path)) {
            file->UnlockFile();
            return true;
        }
    }
    bool rebuilt = false;
    {
        // Let go of before the index file is opened to be attached.
        auto index = ntx::NtxIndex::Open(path, false, nullptr, ShareMode());
        auto key = index ? ntx::KeyExpression::Parse(index->KeyExpressionText(), file->Fields()) : std::nullopt;
        std::vector<ntx::KeyList> keys;
        rebuilt = key && key->Length() == index->KeyLength() && Flush() && ReadKeys({&*key}, keys) &&
                  index->Rebuild(keys[0]);
    }
    if (rebuilt) Unlist({path});
    if (lock) file->UnlockFile();
    return rebuilt || Fail(text::NeedsRebuild(shown, display));
}

}  // namespace rdd
