/*
 * Turns a key expression, a field name or several joined by "+", into the bytes an index orders
 * by. Parsing resolves each name once to a type, offset and width within the record, so building
 * keys later works from those parts without looking at names again. Single keys and whole blocks
 * of records go through the same row routine, which keeps their bytes identical. Search values are
 * converted separately and may come out shorter than a full key.
 */
#include "rdd/ntx/ntx_key.h"

#include "rdd/ntx/ntx_format.h"
#include "rdd/ntx/ntx_numkey.h"
#include "rdd/ntx/short_copy.h"

#include <algorithm>
#include <cstring>

namespace rdd::ntx {
namespace {

bool Refuse(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Every other byte, blank and "?" included, becomes F, so a logical key starts with one of just
// two values, the same two SeekKey produces.
char LogicKey(char stored) { return stored == 'T' || stored == 't' || stored == 'Y' || stored == 'y' ? 'T' : 'F'; }

}  // namespace

std::optional<KeyExpression> KeyExpression::Parse(std::string_view expr, const std::vector<DbField>& fields,
                                                  std::string* error) {
    KeyExpression k;
    k.text_ = rt::Trim(expr);
    // A view into k.text_, so that string must stay unchanged while the loop runs.
    std::string_view rest = k.text_;
    for (;;) {
        size_t plus = rest.find('+');
        std::string name = rt::Trim(rest.substr(0, plus));
        // Also catches a leading, doubled or trailing "+", as each leaves an empty piece.
        if (name.empty()) {
            Refuse(error, "the key \"" + k.text_ + "\" is not a field name or fields joined by \"+\"");
            return std::nullopt;
        }
        int offset = 1;  // after the deleted flag
        bool found = false;
        for (size_t f = 0; f < fields.size() && !found; ++f) {
            if (rt::EqualsNoCase(fields[f].name, name)) {
                const DbField& d = fields[f];
                k.parts_.push_back({static_cast<int>(f), d.type, offset, d.length, d.decimals});
                found = true;
            }
            // Offsets add up over the fields passed: with A of 10 bytes and B of 5, "B+A" gives B
            // offset 11 and A offset 1, in key order B, A.
            offset += fields[f].length;
        }
        if (!found) {
            Refuse(error, "the key \"" + k.text_ + "\" names the field " + name + ", which the table lacks");
            return std::nullopt;
        }
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
    }
    for (const KeyPart& p : k.parts_) {
        if (p.type != 'C' && p.type != 'N' && p.type != 'D' && p.type != 'L') {
            Refuse(error, "the key \"" + k.text_ + "\" uses a field of type " + std::string(1, p.type));
            return std::nullopt;
        }
        // "+" joins texts; between numbers or dates it would be arithmetic.
        if (k.parts_.size() > 1 && p.type != 'C') {
            Refuse(error, "the key \"" + k.text_ + "\" joins fields that are not character fields");
            return std::nullopt;
        }
        k.length_ += p.length;
    }
    if (k.length_ < 1 || k.length_ > fmt::kMaxKeyLength) {
        Refuse(error, "the key \"" + k.text_ + "\" is " + std::to_string(k.length_) + " bytes long; at most " +
                          std::to_string(fmt::kMaxKeyLength) + " are allowed");
        return std::nullopt;
    }
    return k;
}

int KeyExpression::Decimals() const {
    return parts_.size() == 1 && parts_[0].type == 'N' ? parts_[0].decimals : 0;
}

std::string KeyExpression::Eval(const char* record) const {
    std::string key(static_cast<size_t>(length_), ' ');
    EvalInto(record, key.data());
    return key;
}

void KeyExpression::EvalInto(const char* record, char* key) const { EvalRows(record, 1, 0, key); }

// Works part by part, filling one column of all keys before the next. Rows lie step bytes apart:
// for parts of 5 and 10 bytes, row 2's second part starts at 2 * 15 + 5 = 35.
void KeyExpression::EvalRows(const char* records, size_t count, size_t recordLength, char* keys) const {
    const size_t step = static_cast<size_t>(length_);
    for (const KeyPart& p : parts_) {
        const char* stored = records + p.offset;
        const size_t length = static_cast<size_t>(p.length);
        switch (p.type) {
        case 'N': NumericKeysInto(stored, recordLength, count, p.length, p.decimals, keys, step); break;
        case 'L':
            for (size_t r = 0; r < count; ++r, stored += recordLength) {
                char* key = keys + r * step;
                if (length > 0) key[0] = LogicKey(stored[0]);
                // The min keeps the range empty for a zero-length field.
                std::fill(key + std::min<size_t>(length, 1), key + length, ' ');
            }
            break;
        default:  // C as stored; D as stored, "YYYYMMDD" or blanks
            for (size_t r = 0; r < count; ++r, stored += recordLength) CopyShort(keys + r * step, stored, length);
            break;
        }
        keys += length;
    }
}

std::optional<std::string> KeyExpression::SeekKey(const rt::Value& value) const {
    if (parts_.empty()) return std::nullopt;
    const KeyPart& first = parts_[0];
    switch (first.type) {
    case 'C':
        if (!value.IsText()) return std::nullopt;
        // Cut to the whole key's length, not the first field's, so text for a joined key can run
        // on into later parts. Shorter text is left unpadded and works as a prefix.
        return value.AsText().substr(0, static_cast<size_t>(length_));
    case 'N':
        if (!value.IsNumber()) return std::nullopt;
        return NumericKeyFromValue(value.AsNumber(), first.length, first.decimals);
    case 'D':
        if (!value.IsDate()) return std::nullopt;
        return value.AsDate().ToDbf();
    case 'L':
        if (!value.IsLogic()) return std::nullopt;
        return std::string(value.AsLogic() ? "T" : "F");
    }
    return std::nullopt;
}

}  // namespace rdd::ntx
