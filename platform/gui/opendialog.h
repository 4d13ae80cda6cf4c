#pragma once
// OPENDIALOG: the platform's dialog for choosing a file to open.
#include <string>
#include <vector>

namespace gui {

class WINDOW;

class OPENDIALOG {
public:
    // `filter`: one pattern or several separated by ";" ("*.csv").
    OPENDIALOG(WINDOW* owner, std::string filter = "*.*");
    void Caption(std::string caption) { caption_ = std::move(caption); }
    // Offers an "Open as read-only" box; ReadOnly() tells whether it was ticked.
    void ReadOnlyBox(bool on) { readOnlyBox_ = on; }
    bool ReadOnly() const { return readOnly_; }
    // True when a file was chosen.
    bool Show();
    // The chosen file with its folder, in the file system's own bytes; "" when none.
    const std::string& FileName() const { return fileName_; }

private:
    WINDOW* owner_;
    std::vector<std::string> filters_;
    std::string caption_ = "Open";
    std::string fileName_;
    bool readOnlyBox_ = false;
    bool readOnly_ = false;
};

}  // namespace gui
