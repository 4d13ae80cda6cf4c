#pragma once
// A name with a caption, a description and a help context: the label of a
// table, of a field spec, and the status of a failed table operation.
#include <string>

namespace rdd {

class HYPERLABEL {
public:
    HYPERLABEL() = default;
    HYPERLABEL(std::string name, std::string caption = {}, std::string description = {},
               std::string helpContext = {})
        : name_(std::move(name)), caption_(std::move(caption)),
          description_(std::move(description)), helpContext_(std::move(helpContext)) {}

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Description() const { return description_; }
    const std::string& HelpContext() const { return helpContext_; }

private:
    std::string name_, caption_, description_, helpContext_;
};

}  // namespace rdd
