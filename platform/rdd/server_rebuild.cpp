// Index files that a pack or zap left not matching the rows, listed beside
// the table (rebuild_list.h; the list's rules: SAVES.md). SetIndex rebuilds
// an index file the list may name before attaching it: exclusive, or shared
// under the file lock, taken for it when nobody holds a lock on the table.
// The file rebuilt is the one checked to lie in the table's folder, opened
// through that folder and found by its device and inode to be the file
// checked, and it is the one attached. An attach that cannot
// (read only, the table in use elsewhere, the index file outside the
// table's folder, a list this workstation cannot read or change, a rebuild
// that fails) refuses the file in plain words.
#include "server_state.h"

#include "same_file.h"
#include "status_text.h"

namespace rdd {

bool DBSERVER::State::ListOrders(rebuild::Hold* hold) {
    if (orders.empty()) return true;
    struct stat table;
    if (!file->Stat(&table)) return false;
    std::vector<std::string> paths;
    for (const Order& o : orders) paths.push_back(o.path);
    return rebuild::Enlist(rebuildList, table, paths, hold);
}

bool DBSERVER::State::Unlist(const std::vector<std::string>& rebuilt) {
    struct stat table;
    if (!file->Stat(&table)) return false;
    std::vector<rebuild::Index> files;
    for (const std::string& path : rebuilt) files.emplace_back(rebuildList, table, path);
    return rebuild::Unlist(rebuildList, table, files);
}

void DBSERVER::State::UnlistOrders() {
    std::vector<std::string> paths;
    for (const Order& o : orders) paths.push_back(o.path);
    Unlist(paths);
}

void DBSERVER::State::DropUnfinishedList() {
    // Nobody else can be listing: a list left half made goes.
    if (!readOnly && file->Writable() && !shared) rebuild::DropUnfinished(rebuildList);
}

bool DBSERVER::State::RefuseListed(const std::string& text) {
    return Fail(rebuild::Held(rebuildList) ? text::BeingPacked(display) : text);
}

bool DBSERVER::State::RebuildIfListed(const std::string& path, const std::string& shown,
                                      std::unique_ptr<ntx::NtxIndex>* rebuilt) {
    // Asked before the index file is opened: a pack running elsewhere holds
    // it while it rebuilds it.
    if (!rebuild::Found(rebuildList)) return true;
    struct stat table;
    if (!file->Stat(&table)) return Fail(text::Unreadable(display));
    // The file checked, once: what the list is read for, and the only file
    // the rebuild may write.
    const rebuild::Index checked(rebuildList, table, path);
    auto says = rebuild::Of(rebuildList, checked);
    if (says == rebuild::Says::Nothing) return true;
    const std::string unusable = text::RebuildListUnusable(shown, display, NameOf(rebuildList));
    if (says == rebuild::Says::Unreadable) return Fail(unusable);
    const std::string mustRebuild = text::NeedsRebuild(shown, display);
    // Whatever the list names, only a file of the table's own folder is
    // written for it; and only where it can then be taken off the list, so
    // that it is not rebuilt at every open.
    if (readOnly || !file->Writable() || !checked.inFolder)
        return RefuseListed(mustRebuild);
    if (!rebuild::Changeable(rebuildList)) return RefuseListed(unusable);
    const bool lock = shared && !fileLock;
    if (lock) {
        // This object's own row locks lie in the file lock's range: taking
        // it and letting go would let go of them too.
        if (!rowLocks.empty() || implicitLock != 0) return RefuseListed(mustRebuild);
        if (!file->LockFile()) return RefuseListed(text::RebuildWhenAlone(shown, display));
        // Read again under the lock: another may have rebuilt it meanwhile.
        says = rebuild::Of(rebuildList, checked);
        if (says != rebuild::Says::Named) {
            file->UnlockFile();
            return says == rebuild::Says::Nothing || Fail(unusable);
        }
    }
    std::unique_ptr<ntx::NtxIndex> index;
    const int fd = rebuild::OpenInFolder(rebuildList, table, checked);
    if (fd >= 0) index = ntx::NtxIndex::Open(fd, path, nullptr, ShareMode());
    auto key = index ? ntx::KeyExpression::Parse(index->KeyExpressionText(), file->Fields()) : std::nullopt;
    std::vector<ntx::KeyList> keys;
    const bool done = key && key->Length() == index->KeyLength() && Flush() && ReadKeys({&*key}, keys) &&
                      index->Rebuild(keys[0]);
    if (done) rebuild::Unlist(rebuildList, table, {checked});
    if (lock) file->UnlockFile();
    if (!done) return Fail(mustRebuild);
    *rebuilt = std::move(index);
    return true;
}

}  // namespace rdd
