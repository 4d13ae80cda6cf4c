#pragma once
// MYDBSERVER: a table object on which named calculated fields can be
// registered. Reading a field by a registered name (asked in any letter
// case) gives what its block computes from the table object; every other
// name, and every field number, reads the stored field.
#include "rdd/dbserver.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frame {

class MYDBSERVER : public rdd::DBSERVER {
public:
    using DBSERVER::DBSERVER;
    using Block = std::function<rt::Value(const MYDBSERVER&)>;

    // Registers the name, trimmed and in capitals; a name registered again
    // is kept, and the first block registered under it answers.
    void ADDCALCULATEDFIELD(std::string_view name, Block block);
    // The first calculated field of the name in capitals (not trimmed),
    // else the stored field.
    rt::Value FIELDGET(std::string_view name) const;
    rt::Value FIELDGET(int position) const { return DBSERVER::FieldGet(position); }

    rt::Value FieldGet(std::string_view name) const override { return FIELDGET(name); }
    using DBSERVER::FieldGet;

    const std::vector<std::pair<std::string, Block>>& ACALCFIELDS() const { return calcFields_; }

private:
    std::vector<std::pair<std::string, Block>> calcFields_;
};

}  // namespace frame
