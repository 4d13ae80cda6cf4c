// Keeping the attached orders in step with the rows.
#include "server_state.h"

#include "status_text.h"

namespace rdd {

namespace {

// An index build reads a large table on up to this many threads.
constexpr unsigned kReadThreads = 4;

// The index's own account of a failed change, which names its file.
std::string IndexFailure(const Order& o) {
    const std::string& why = o.index->LastError();
    return why.empty() ? text::NotWritable(o.name) : why;
}

}  // namespace

ntx::Entry DBSERVER::State::CurrentEntry() const {
    if (at && atOrder == order && at->recno == recno) return *at;
    const Order& o = orders[order - 1];
    return {o.key.Eval(orig.data()), recno};
}

bool DBSERVER::State::KeysDiffer(const char* before, const char* after) const {
    for (const Order& o : orders)
        if (o.key.Eval(before) != o.key.Eval(after)) return true;
    return false;
}

bool DBSERVER::State::WriteKeys(uint32_t n, const char* row, uint32_t first, bool live) {
    bool ok = true;
    for (Order& o : orders) {
        std::string key = o.key.Eval(row);
        if (!FreeUniqueKey(o, key, n, first, live) || !o.index->Insert({std::move(key), n})) ok = Fail(IndexFailure(o));
    }
    return ok;
}

bool DBSERVER::State::AddKeys(uint32_t n, const char* before, const char* after, bool every) {
    // A new entry that cannot go in stops the change: the row is not written.
    for (Order& o : orders) {
        std::string now = o.key.Eval(after);
        if (!every && o.key.Eval(before) == now) continue;
        if (!FreeUniqueKey(o, now, n, n, after[0] != '*') || !o.index->Insert({std::move(now), n}))
            return Fail(IndexFailure(o));
    }
    return true;
}

void DBSERVER::State::DropKeys(uint32_t n, const char* before, const char* after) {
    for (size_t i = 0; i < orders.size(); ++i) {
        Order& o = orders[i];
        std::string was = o.key.Eval(before), now = o.key.Eval(after);
        if (was == now) continue;
        // One that cannot come out stays, as after a stop, and readers pass
        // over it.
        o.index->Remove({std::move(was), n});
        // Written with its new keys, the row stands at them.
        Follow(int(i) + 1, std::move(now), n);
    }
}

void DBSERVER::State::Follow(int number, std::string key, uint32_t n) {
    if (n == recno && (number == order || (at && atOrder == number && at->recno == n))) {
        at = ntx::Entry{std::move(key), n};
        atOrder = number;
    }
}

bool DBSERVER::State::FreeUniqueKey(Order& o, const std::string& key, uint32_t n, uint32_t first, bool live) {
    if (!o.index->Unique()) return true;
    auto e = o.index->SeekGE(key);
    if (!e) return o.index->LastError().empty();
    if (e->key != key || (e->recno >= first && e->recno <= n)) return true;
    if (e->recno > file->Count()) file->RefreshCount();
    if (e->recno <= file->Count()) {
        // A row that cannot be read keeps its entry, and so does one that
        // holds the key, unless it is marked deleted and the new row is
        // not: so a record whose save was cut short (left marked deleted
        // with its keys) and that is then saved again is found by its key.
        std::string other(file->RecordLength(), ' ');
        if (!file->ReadRow(e->recno, other.data())) return true;
        if (o.key.Eval(other.data()) == key && (other[0] != '*' || !live)) return true;
    }
    return o.index->Remove(*e);
}

bool DBSERVER::State::MayRebuild() {
    if (readOnly || !file->Writable()) return Fail(text::ReadOnly(display));
    if (shared && !fileLock) return Fail(text::NeedsExclusiveOrLock(display));
    return true;
}

bool DBSERVER::State::ReadKeys(const std::vector<const ntx::KeyExpression*>& exprs, std::vector<ntx::KeyList>& keys) {
    keys.clear();
    if (!file->Flush()) return false;
    for (const ntx::KeyExpression* e : exprs) {
        keys.emplace_back(e->Length());
        keys.back().Records(file->Count());
    }
    // Block by block, one key after another: each key's loop stays small
    // and its keys are written side by side. Blocks are read on several
    // threads at once, each writing the keys of its own rows.
    const size_t len = file->RecordLength();
    return file->ForEachBlock(
        [&](uint32_t first, uint32_t rows, const char* data) {
            for (size_t i = 0; i < exprs.size(); ++i) exprs[i]->EvalRows(data, rows, len, keys[i].Room(first - 1));
        },
        kReadThreads);
}

bool DBSERVER::State::RebuildOrders(const std::function<void(long, long)>& progress) {
    if (orders.empty()) return true;
    std::vector<const ntx::KeyExpression*> exprs;
    for (const auto& o : orders) exprs.push_back(&o.key);
    std::vector<ntx::KeyList> keys;
    if (!ReadKeys(exprs, keys)) return Fail(text::Unreadable(display));
    bool ok = true;
    for (size_t i = 0; i < orders.size(); ++i)
        if (!orders[i].index->Rebuild(keys[i], progress)) ok = Fail(IndexFailure(orders[i]));
    return ok;
}

}  // namespace rdd
