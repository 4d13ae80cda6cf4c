#pragma once
// PRINTINGDEVICE: the default printer as the program knows it: a name only;
// printing itself is the report runtime's.
#include <string>

namespace gui {

class PRINTINGDEVICE {
public:
    PRINTINGDEVICE() = default;
    explicit PRINTINGDEVICE(std::string device) : device_(std::move(device)) {}
    const std::string& Device() const { return device_; }

private:
    std::string device_;
};

}  // namespace gui
