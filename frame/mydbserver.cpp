/*
 * Looks through the calculated fields in registration order before the table, so one hides a
 * stored field of the same name; an empty block gives an empty value.
 */
#include "frame/mydbserver.h"

namespace frame {

void MYDBSERVER::ADDCALCULATEDFIELD(std::string_view name, Block block) {
    calcFields_.emplace_back(rt::Upper(rt::Trim(name)), std::move(block));
}

rt::Value MYDBSERVER::FIELDGET(std::string_view name) const {
    const std::string asked = rt::Upper(name);
    for (const auto& [field, block] : calcFields_)
        if (field == asked) return block ? block(*this) : rt::Value();
    return DBSERVER::FieldGet(name);
}

}  // namespace frame
