#pragma once
// Values of entry controls, typed by the control's field spec: what a clerk
// typed turned into a number, date, logic value or text, and a value turned
// into the text a control shows. Empty entries read as 0, the empty date,
// false and the empty text.
#include "rdd/fieldspec.h"
#include "runtime/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gui {

// The field type a control's value takes: the field spec's, else text.
char ValueType(const rdd::FIELDSPEC* spec);

// Strict reading: nullopt when the text is not a value of the type (a
// number with letters, an impossible date, a year of three digits). Blank
// text reads as the empty value.
std::optional<rt::Value> ParseValue(std::string_view text, const rdd::FIELDSPEC* spec);
// Lenient reading for FieldGet: what cannot be read gives the empty value.
rt::Value ReadValue(std::string_view text, const rdd::FIELDSPEC* spec);
// The text a control shows for a value.
std::string ShowValue(const rt::Value& value, const rdd::FIELDSPEC* spec);

// Field specs by class name ("ETCH_VIN"), for templates that name them.
using FieldSpecFactory = std::function<std::shared_ptr<rdd::FIELDSPEC>(std::string_view name)>;
void SetFieldSpecFactory(FieldSpecFactory factory);
std::shared_ptr<rdd::FIELDSPEC> MakeFieldSpec(std::string_view name);  // nullptr when unknown

}  // namespace gui
