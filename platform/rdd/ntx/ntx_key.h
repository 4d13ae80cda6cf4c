#pragma once
// Key expressions of NTX indexes: a field name, or field names joined by "+".
// A key is the fixed-width byte string that the index stores for a row.
#include "rdd/dbserver.h"  // DbField

#include "runtime/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rdd::ntx {

struct KeyPart {
    int field = 0;    // 0-based index into the table's field list
    char type = 'C';
    int offset = 0;   // byte offset in the record buffer (byte 0 is the deleted flag)
    int length = 0;
    int decimals = 0;
};

class KeyExpression {
public:
    // Parses `expr` against the table's fields (names matched without regard
    // to case, blanks around "+" allowed). nullopt, with `error` filled, when
    // the expression names a field the table lacks or is not of this form.
    static std::optional<KeyExpression> Parse(std::string_view expr, const std::vector<DbField>& fields,
                                              std::string* error = nullptr);

    const std::string& Text() const { return text_; }
    int Length() const { return length_; }            // key width in bytes
    int Decimals() const;                              // of a single numeric part, else 0
    const std::vector<KeyPart>& Parts() const { return parts_; }

    // The key of a record buffer as the DBF file stores it. Character parts
    // as stored; numeric parts as the number's digits with leading zeros to
    // the field's width; dates as YYYYMMDD.
    std::string Eval(const char* record) const;
    // The same written to `key`, Length() bytes.
    void EvalInto(const char* record, char* key) const;
    // The keys of `count` record buffers lying `recordLength` bytes apart,
    // written side by side to `keys`, Length() bytes each. Each field is
    // made into its part of every key in turn, so that each loop stays
    // small.
    void EvalRows(const char* records, size_t count, size_t recordLength, char* keys) const;

    // The key (or key prefix, for a shorter text) that Seek looks for;
    // nullopt when the value's type does not fit the expression.
    std::optional<std::string> SeekKey(const rt::Value& value) const;

private:
    std::string text_;
    std::vector<KeyPart> parts_;
    int length_ = 0;
};

}  // namespace rdd::ntx
