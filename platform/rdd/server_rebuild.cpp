// Index files that a pack or zap left not matching the rows. Before either
// changes the rows, every attached index file is listed beside the table
// (rebuild_list.h); once they are rebuilt the list goes. A pack or zap
// stopped between leaves the list, and the next open of the table rebuilds
// what it names before any order is attached: exclusive, or shared under the
// file lock when nobody holds a lock on the table. An open that cannot (read
// only, the table locked by another, an index it cannot rebuild) attaches
// none of those: SetIndex refuses them, naming the file.
#include "server_state.h"

#include "rebuild_list.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rdd {

bool DBSERVER::State::ListOrders() {
    if (orders.empty()) return true;
    // What an earlier pack left listed stays listed.
    std::vector<std::string> paths = rebuild::Listed(rebuildList).value_or(std::vector<std::string>{});
    for (const Order& o : orders)
        if (std::find(paths.begin(), paths.end(), o.path) == paths.end()) paths.push_back(o.path);
    return rebuild::List(rebuildList, paths);
}

void DBSERVER::State::Unlist(const std::vector<std::string>& rebuilt) { rebuild::Unlist(rebuildList, rebuilt); }

void DBSERVER::State::UnlistOrders() {
    std::vector<std::string> paths;
    for (const Order& o : orders) paths.push_back(o.path);
    Unlist(paths);
}

bool DBSERVER::State::AwaitsRebuild(const std::string& index) const {
    const auto listed = rebuild::Listed(rebuildList);
    return listed && std::find(listed->begin(), listed->end(), index) != listed->end();
}

void DBSERVER::State::RebuildListed() {
    if (readOnly || !file->Writable()) return;
    // Nobody else can be listing: a list left half made goes.
    if (!shared) rebuild::DropUnfinished(rebuildList);
    if (!rebuild::Listed(rebuildList)) return;
    if (shared && !file->LockFile()) return;
    // Read again under the lock: another may have rebuilt them meanwhile.
    const auto listed = rebuild::Listed(rebuildList);
    std::vector<Order> stale;
    std::vector<std::string> done;
    for (const std::string& index : listed.value_or(std::vector<std::string>{})) {
        if (access(index.c_str(), F_OK) != 0 && errno == ENOENT) {
            done.push_back(index);  // gone: nothing to use it by
            continue;
        }
        auto opened = ntx::NtxIndex::Open(index, false, nullptr, ShareMode());
        if (!opened) continue;
        auto key = ntx::KeyExpression::Parse(opened->KeyExpressionText(), file->Fields());
        if (!key || key->Length() != opened->KeyLength()) continue;
        stale.push_back(Order{index, index, std::move(opened), std::move(*key)});
    }
    std::vector<const ntx::KeyExpression*> exprs;
    for (const Order& o : stale) exprs.push_back(&o.key);
    std::vector<ntx::KeyList> keys;
    if (!stale.empty() && ReadKeys(exprs, keys)) {
        for (size_t i = 0; i < stale.size(); ++i)
            if (stale[i].index->Rebuild(keys[i])) done.push_back(stale[i].path);
    }
    stale.clear();
    Unlist(done);
    if (shared) file->UnlockFile();
}

}  // namespace rdd
