#pragma once
// The runtime's dynamic value: nothing (NIL), text, number, logic or date.
// Texts are byte strings in Windows-1252, as the tables store them; the
// window layer converts at its edge. A number carries its count of decimals
// so that it shows as it was stored or typed (12.50 from an N 8.2 field).
#include "date.h"

#include <string>
#include <string_view>
#include <variant>

namespace rt {

struct Number {
    double value = 0;
    int decimals = 0;  // 0 for whole numbers
    bool operator==(const Number& o) const { return value == o.value; }
};

class Value {
public:
    enum class Kind { Nil, Text, Number, Logic, Date };

    Value() = default;
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(int n) : v_(Number{static_cast<double>(n), 0}) {}
    Value(long n) : v_(Number{static_cast<double>(n), 0}) {}
    Value(long long n) : v_(Number{static_cast<double>(n), 0}) {}
    Value(double d, int decimals) : v_(Number{d, decimals}) {}
    Value(Number n) : v_(n) {}
    Value(bool b) : v_(b) {}
    Value(Date d) : v_(d) {}

    static Value Decimal(double d, int decimals) { return Value(Number{d, decimals}); }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool IsNil() const { return kind() == Kind::Nil; }
    bool IsText() const { return kind() == Kind::Text; }
    bool IsNumber() const { return kind() == Kind::Number; }
    bool IsLogic() const { return kind() == Kind::Logic; }
    bool IsDate() const { return kind() == Kind::Date; }

    // Typed reads; a value of another kind reads as the empty value of the type.
    const std::string& AsText() const;
    double AsNumber() const;
    long long AsInt() const;  // rounded half away from zero
    int Decimals() const;
    bool AsLogic() const;
    Date AsDate() const;

    // Display text: numbers with their decimals, logic as "T"/"F", dates in
    // the locale's order, NIL as "".
    std::string ToString() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, std::string, Number, bool, Date> v_;
};

// Helpers on Windows-1252 texts that the program uses everywhere.
std::string Trim(std::string_view s);    // both sides
std::string RTrim(std::string_view s);
std::string LTrim(std::string_view s);
std::string Upper(std::string_view s);  // ASCII and the Latin-1 letters
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace rt
