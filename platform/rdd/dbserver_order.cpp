// Orders: attaching index files, choosing the controlling one, rebuilding.
#include "dbserver.h"

#include "name_match.h"
#include "same_file.h"
#include "server_state.h"
#include "status_text.h"

namespace rdd {

namespace {

// Keeps the table's list of attached index files and the number of the one in control. Orders
// count from 1 by their place in s.orders and 0 means record order, so code that adds or removes
// an entry must keep s.order in step. Pending row changes are flushed before the list or the
// choice changes. Attaching leaves the controlling order as it was, while creating an index puts
// it in control and moves to the top.
std::string WithExtension(const FILESPEC& spec, std::string_view ext) {
    return spec.FileName() + (spec.Extension().empty() ? std::string(ext) : spec.Extension());
}

}  // namespace

bool DBSERVER::SetIndex(const FILESPEC& index) {
    State& s = *s_;
    if (!s.Open()) return false;
    std::string found = index.Resolve(".ntx");
    if (found.empty()) return s.Fail(text::NotFound(WithExtension(index, ".ntx")));
    FILESPEC real(found);
    const std::string path = real.FullPath();
    const std::string shown = real.FileName() + real.Extension();
    for (const auto& o : s.orders)
        if (SameFile(o.path, path)) return s.Ok();
    // Left not matching the rows by a pack or zap cut short: rebuilt here,
    // and attached as rebuilt, or refused (see server_rebuild.cpp).
    std::unique_ptr<ntx::NtxIndex> file;
    if (!s.RebuildIfListed(path, shown, &file)) return false;

    std::string error;
    if (!file) file = ntx::NtxIndex::Open(path, s.readOnly || !s.file->Writable(), &error, s.ShareMode());
    if (!file) return s.Fail(error.empty() ? text::NotValidIndex(shown) : error);
    auto key = ntx::KeyExpression::Parse(file->KeyExpressionText(), s.file->Fields(), &error);
    if (!key) return s.Fail(text::BadKeyExpression(s.display, file->KeyExpressionText()));
    // The length worked out from this table's fields must equal the one stored in the index, else
    // its keys could not be compared with keys made here.
    if (key->Length() != file->KeyLength()) return s.Fail(text::NotValidIndex(shown));
    s.Flush();
    file->SetExclusive(s.file->Alone());
    s.orders.push_back(Order{real.FileName(), path, std::move(file), std::move(*key)});
    return s.Ok();
}

bool DBSERVER::SetOrder(int order) {
    State& s = *s_;
    if (!s.Open()) return false;
    const bool written = s.Flush();
    // With two orders attached, 3 or -1 ends in record order and a failure, not in the order
    // chosen before.
    if (order < 0 || order > int(s.orders.size())) {
        s.order = 0;
        return s.Fail(text::NoOrder(s.display, std::to_string(order)));
    }
    s.order = order;
    return s.OkAfter(written);
}

bool DBSERVER::SetOrder(std::string_view name) {
    State& s = *s_;
    if (!s.Open()) return false;
    // Place 0 is order 1. When two files from different folders share a base name, the one
    // attached first is chosen.
    for (size_t i = 0; i < s.orders.size(); ++i)
        if (SameNoCase(s.orders[i].name, name)) return SetOrder(int(i) + 1);
    s.Flush();
    s.order = 0;
    return s.Fail(text::NoOrder(s.display, name));
}

int DBSERVER::OrderCount() const { return s_->Open() ? int(s_->orders.size()) : 0; }
int DBSERVER::CurrentOrder() const { return s_->Open() ? s_->order : 0; }

std::string DBSERVER::OrderName(int order) const {
    // A closed table counts 0 orders, so this test also keeps the list from being read then.
    if (order < 1 || order > OrderCount()) return {};
    return s_->orders[order - 1].name;
}

std::string DBSERVER::OrderKey(int order) const {
    if (order < 1 || order > OrderCount()) return {};
    return s_->orders[order - 1].key.Text();
}

bool DBSERVER::Reindex() {
    State& s = *s_;
    if (!s.Open() || !s.MayRebuild()) return false;
    s.Flush();
    bool ok = s.RebuildOrders(progress_);
    // Only a complete rebuild takes the indexes off the rebuild list; one still listed is rebuilt
    // when SetIndex next attaches it.
    if (ok) s.UnlistOrders();
    s.Top();
    return ok && s.Ok();
}

bool DBSERVER::CreateIndex(const FILESPEC& index, std::string_view keyExpression, bool unique) {
    State& s = *s_;
    if (!s.Open() || !s.MayRebuild()) return false;
    std::string error;
    // Parsed before anything is detached, so a bad expression leaves the attached orders as they
    // were.
    auto key = ntx::KeyExpression::Parse(keyExpression, s.file->Fields(), &error);
    if (!key) return s.Fail(text::BadKeyExpression(s.display, keyExpression));
    // An existing file of that name, in any letter case, is replaced.
    std::string found = index.Resolve(".ntx");
    FILESPEC target = found.empty() ? FILESPEC(index.Path() + WithExtension(index, ".ntx")) : FILESPEC(found);
    const std::string path = target.FullPath();
    s.Flush();
    // An attached copy of the file lets go of it first: its share mode would
    // stand against this object's own.
    size_t at = 0;
    while (at < s.orders.size() && !SameFile(s.orders[at].path, path)) ++at;
    // Later orders move down one: with order 3 in control, removing order 2 makes it 2, while
    // removing order 3 itself leaves record order.
    if (at < s.orders.size()) {
        s.orders.erase(s.orders.begin() + long(at));
        if (s.order == int(at) + 1) s.order = 0;
        else if (s.order > int(at) + 1) --s.order;
    }

    std::vector<ntx::KeyList> keys;
    if (!s.ReadKeys({&*key}, keys)) return s.Fail(text::Unreadable(s.display));
    auto file = ntx::NtxIndex::Create(path, key->Text(), key->Length(), key->Decimals(), unique, keys[0], &error,
                                      progress_, s.ShareMode());
    if (!file) return s.Fail(error.empty() ? text::NotWritable(target.FileName() + target.Extension()) : error);
    file->SetExclusive(s.file->Alone());
    // Built from the rows as they stand, the file no longer needs the rebuild it may have been
    // listed for.
    s.Unlist({path});

    Order made{target.FileName(), path, std::move(file), std::move(*key)};
    // Goes into the replaced order's place, or at the end when none was attached, so the other
    // orders keep their numbers.
    s.orders.insert(s.orders.begin() + long(at), std::move(made));
    s.order = int(at) + 1;
    s.Top();
    return s.Ok();
}

}  // namespace rdd
