/*
 * Answers dealer questions from the dealer table through one helper, which opens the table, seeks
 * a key in the given order, copies out one field and closes the table again. The public functions
 * differ in the order and field they ask for, and in how they report a missing result.
 */
#include "frame/dealers/lookups.h"

#include "frame/forms/table_open.h"

#include "runtime/value.h"

#include <optional>

namespace frame {
namespace {

// The field `field` of the first dealer whose key in `order` equals `key`;
// nothing when the table does not open (`opened` false) or no dealer has the key.
std::optional<rt::Value> FindDealerField(const char* order, const rt::Value& key, const char* field,
                                         bool* opened = nullptr) {
    auto table = forms::OpenTable("NAME");
    // Set before the early return, because an empty result alone does not tell a table that failed
    // to open from a key that was not found.
    if (opened) *opened = table && !table->Status();
    if (!table || table->Status()) return std::nullopt;
    std::optional<rt::Value> result;
    table->SetOrder(order);
    if (table->Seek(key, false)) result = table->FieldGet(field);
    table->Close();
    return result;
}

}  // namespace

std::string ASSIGNETCH_ID(long long dealerNumber) { return FindEtchAccount(dealerNumber).account; }

AssignedAccount FindEtchAccount(long long dealerNumber) {
    bool opened = false;
    if (auto account = FindDealerField("ID_NO", rt::Value(dealerNumber), "ETCH_ID", &opened))
        return {DealerAccount::Found, account->AsText()};
    if (!opened) return {DealerAccount::TableInUse, kNotRecognized};
    return {DealerAccount::NotFound, kNotRecognized};
}

std::string DEALER_NAME(std::string_view etchAccount) {
    auto name = FindDealerField("DlrEtchID", rt::Value(etchAccount), "NAME");
    return name ? rt::RTrim(name->AsText()) : kNotRecognized;
}

bool GOOD_DEALER(std::string_view etchAccount) { return FindDealerAccount(etchAccount) == DealerAccount::Found; }

DealerAccount FindDealerAccount(std::string_view etchAccount) {
    bool opened = false;
    // Only the presence of a result counts here, not the number in it: a found row gives Found
    // whatever its ID_NO holds.
    if (FindDealerField("DlrEtchID", rt::Value(etchAccount), "ID_NO", &opened)) return DealerAccount::Found;
    return opened ? DealerAccount::NotFound : DealerAccount::TableInUse;
}

}  // namespace frame
