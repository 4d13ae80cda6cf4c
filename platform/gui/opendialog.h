#pragma once
// OPENDIALOG and STANDARDFOLDERDIALOG: the platform's dialogs for choosing
// a file to open and a folder. Both answer through the file-dialog seam.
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
    // The patterns ("*.txt;*.csv") and the words that describe them.
    void SetFilter(std::string filter, std::string description);
    // The name the dialog starts with, and the folder it starts in.
    void InitialFile(std::string name) { initialFile_ = std::move(name); }
    void InitialDirectory(std::string folder) { initialDirectory_ = std::move(folder); }
    // True when a file was chosen.
    bool Show();
    // The chosen file with its folder, in the file system's own bytes; "" when none.
    const std::string& FileName() const { return fileName_; }

private:
    WINDOW* owner_;
    std::vector<std::string> filters_;
    std::string caption_ = "Open";
    std::string description_;
    std::string initialFile_, initialDirectory_;
    std::string fileName_;
    bool readOnlyBox_ = false;
    bool readOnly_ = false;
};

// STANDARDFOLDERDIALOG: the platform's dialog for choosing a folder.
class STANDARDFOLDERDIALOG {
public:
    STANDARDFOLDERDIALOG(WINDOW* owner, std::string title, std::string startFolder);
    // True when a folder was chosen.
    bool Show();
    const std::string& FolderName() const { return folderName_; }

private:
    WINDOW* owner_;
    std::string title_, start_;
    std::string folderName_;
};

}  // namespace gui
