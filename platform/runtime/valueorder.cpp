/*
 * Orders two values of whatever kinds, returning -1, 0 or 1. Different kinds are ordered by rank
 * alone; contents are compared only within one kind.
 */
#include "valueorder.h"

namespace rt {

namespace {
// Sorting follows these ranks, not the order of the Kind list, where Text comes before Number.
int Rank(Value::Kind k) {
    switch (k) {
    case Value::Kind::Nil: return 0;
    case Value::Kind::Logic: return 1;
    case Value::Kind::Number: return 2;
    case Value::Kind::Date: return 3;
    case Value::Kind::Text: return 4;
    }
    return 5;
}

template <class T>
int Order(const T& a, const T& b) {
    // Needs only "<" of the type; false sorts before true.
    return a < b ? -1 : b < a ? 1 : 0;
}
}  // namespace

int CompareValues(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return Order(Rank(a.kind()), Rank(b.kind()));
    switch (a.kind()) {
    case Value::Kind::Nil: return 0;
    case Value::Kind::Logic: return Order(a.AsLogic(), b.AsLogic());
    case Value::Kind::Number: return Order(a.AsNumber(), b.AsNumber());
    case Value::Kind::Date: return Order(a.AsDate(), b.AsDate());
    case Value::Kind::Text: {
        const std::string &x = a.AsText(), &y = b.AsText();
        int c = x.compare(y);  // bytes as unsigned chars
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    }
    return 0;
}

}  // namespace rt
