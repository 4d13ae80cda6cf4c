#include "frame/dealers/lookups.h"

#include "frame/forms/table_open.h"

#include "runtime/value.h"

#include <optional>

namespace frame {
namespace {

// The field `field` of the first dealer whose key in `order` equals `key`;
// nothing when the table does not open or no dealer has the key.
std::optional<rt::Value> FindDealerField(const char* order, const rt::Value& key, const char* field) {
    auto table = forms::OpenTable("NAME");
    if (!table || table->Status()) return std::nullopt;
    std::optional<rt::Value> result;
    table->SetOrder(order);
    if (table->Seek(key, false)) result = table->FieldGet(field);
    table->Close();
    return result;
}

}  // namespace

std::string ASSIGNETCH_ID(long long dealerNumber) {
    auto account = FindDealerField("ID_NO", rt::Value(dealerNumber), "ETCH_ID");
    return account ? account->AsText() : kNotRecognized;
}

std::string DEALER_NAME(std::string_view etchAccount) {
    auto name = FindDealerField("DlrEtchID", rt::Value(etchAccount), "NAME");
    return name ? rt::RTrim(name->AsText()) : kNotRecognized;
}

bool GOOD_DEALER(std::string_view etchAccount) {
    return FindDealerField("DlrEtchID", rt::Value(etchAccount), "ID_NO").has_value();
}

}  // namespace frame
