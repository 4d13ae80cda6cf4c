#pragma once
// A field's symbol together with its field spec, attached to a table column.
#include "fieldspec.h"

#include <memory>
#include <string>

namespace rdd {

class DATAFIELD {
public:
    DATAFIELD() = default;
    DATAFIELD(std::string name, std::shared_ptr<FIELDSPEC> spec)
        : name_(std::move(name)), spec_(std::move(spec)) {}
    const std::string& Name() const { return name_; }
    const std::shared_ptr<FIELDSPEC>& FieldSpec() const { return spec_; }

private:
    std::string name_;
    std::shared_ptr<FIELDSPEC> spec_;
};

}  // namespace rdd
