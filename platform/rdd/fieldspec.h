/*
 * Describes one field by a label, a type letter, a width and an optional picture, and carries
 * validation settings beside them. The class only stores these settings: no setter checks its
 * arguments against the others, and applying the rules is left to the caller that reads them back.
 */
#pragma once
// What a field holds and how it is shown: label (caption, help context),
// type letter (C, N, D, L), length, decimals and an optional picture.
#include "hyperlabel.h"

#include "runtime/value.h"

#include <functional>
#include <optional>
#include <string>

namespace rdd {

class FIELDSPEC {
public:
    // Without arguments this is a character field of width 10 with an empty label.
    FIELDSPEC() = default;
    FIELDSPEC(HYPERLABEL label, char type, int length, int decimals)
        : label_(std::move(label)), type_(type), length_(length), decimals_(decimals) {}
    // Lets a derived spec be destroyed through a pointer to this class.
    virtual ~FIELDSPEC() = default;

    // This and the other getters that return references point into the object, so they are valid
    // only while it lives.
    const HYPERLABEL& HyperLabel() const { return label_; }
    const std::string& Name() const { return label_.Name(); }
    const std::string& Caption() const { return label_.Caption(); }
    const std::string& HelpContext() const { return label_.HelpContext(); }
    char ValType() const { return type_; }
    int Length() const { return length_; }
    int Decimals() const { return decimals_; }

    const std::string& Picture() const { return picture_; }
    void Picture(std::string p) { picture_ = std::move(p); }

    // Validation settings, each with an optional label that describes a
    // failure; kept for completeness, no table of this program sets them.
    using Validation = std::function<bool(const rt::Value&)>;
    // Each setter replaces the label together with the setting, so a call without a label removes
    // the one set before.
    void SetMinLength(int n, std::optional<HYPERLABEL> label = std::nullopt) {
        minLength_ = n;
        minLengthLabel_ = std::move(label);
    }
    // The bounds are kept in the order given and are not compared.
    void SetRange(rt::Value lo, rt::Value hi, std::optional<HYPERLABEL> label = std::nullopt) {
        min_ = std::move(lo);
        max_ = std::move(hi);
        rangeLabel_ = std::move(label);
    }
    void SetValidation(Validation v, std::optional<HYPERLABEL> label = std::nullopt) {
        validation_ = std::move(v);
        validationLabel_ = std::move(label);
    }
    void SetRequired(bool r, std::optional<HYPERLABEL> label = std::nullopt) {
        required_ = r;
        requiredLabel_ = std::move(label);
    }
    int MinLength() const { return minLength_; }
    bool Required() const { return required_; }
    const rt::Value& Min() const { return min_; }
    const rt::Value& Max() const { return max_; }
    // Empty until SetValidation stores a function; test it before the call, as calling an empty
    // std::function throws.
    const Validation& ValidationRule() const { return validation_; }
    const std::optional<HYPERLABEL>& MinLengthLabel() const { return minLengthLabel_; }
    const std::optional<HYPERLABEL>& RangeLabel() const { return rangeLabel_; }
    const std::optional<HYPERLABEL>& ValidationLabel() const { return validationLabel_; }
    const std::optional<HYPERLABEL>& RequiredLabel() const { return requiredLabel_; }

private:
    HYPERLABEL label_;
    char type_ = 'C';
    int length_ = 10;
    int decimals_ = 0;
    std::string picture_;
    int minLength_ = 0;
    bool required_ = false;
    rt::Value min_, max_;
    Validation validation_;
    std::optional<HYPERLABEL> minLengthLabel_, rangeLabel_, validationLabel_, requiredLabel_;
};

}  // namespace rdd
