#pragma once
// A folder of sample tables for the pictures: made in the temporary folder
// and the current directory while it lives, removed afterwards. Tables are
// made empty with their index files; rows are then added through their
// table classes, so that the indexes stay in step.
#include <filesystem>
#include <string_view>

namespace screenshots {

class SampleFolder {
public:
    SampleFolder();
    ~SampleFolder();
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    // Makes the table of that class, empty, with its index files.
    void MakeTable(std::string_view className);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_, path_;
};

}  // namespace screenshots
