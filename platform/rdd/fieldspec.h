#pragma once
// What a field holds and how it is shown: label (caption, help context),
// type letter (C, N, D, L), length, decimals and an optional picture.
#include "hyperlabel.h"

#include "runtime/value.h"

#include <optional>
#include <string>

namespace rdd {

class FIELDSPEC {
public:
    FIELDSPEC() = default;
    FIELDSPEC(HYPERLABEL label, char type, int length, int decimals)
        : label_(std::move(label)), type_(type), length_(length), decimals_(decimals) {}
    virtual ~FIELDSPEC() = default;

    const HYPERLABEL& HyperLabel() const { return label_; }
    const std::string& Name() const { return label_.Name(); }
    const std::string& Caption() const { return label_.Caption(); }
    const std::string& HelpContext() const { return label_.HelpContext(); }
    char ValType() const { return type_; }
    int Length() const { return length_; }
    int Decimals() const { return decimals_; }

    const std::string& Picture() const { return picture_; }
    void Picture(std::string p) { picture_ = std::move(p); }

    // Validation settings; kept for completeness, no table of this program sets them.
    void SetMinLength(int n) { minLength_ = n; }
    void SetRange(rt::Value lo, rt::Value hi) { min_ = std::move(lo); max_ = std::move(hi); }
    void SetRequired(bool r) { required_ = r; }
    int MinLength() const { return minLength_; }
    bool Required() const { return required_; }
    const rt::Value& Min() const { return min_; }
    const rt::Value& Max() const { return max_; }

private:
    HYPERLABEL label_;
    char type_ = 'C';
    int length_ = 10;
    int decimals_ = 0;
    std::string picture_;
    int minLength_ = 0;
    bool required_ = false;
    rt::Value min_, max_;
};

}  // namespace rdd
