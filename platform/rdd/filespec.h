#pragma once
// A file name split into drive, folder, name and extension. Only "/"
// separates folders ("\" is a character of a name like any other); on
// Linux the drive is always empty. DRIVE + PATH + FILENAME + EXTENSION give
// the whole name again.
#include <string>
#include <string_view>

namespace rdd {

class FILESPEC {
public:
    FILESPEC() = default;
    explicit FILESPEC(std::string_view fullName);

    const std::string& Drive() const { return drive_; }
    const std::string& Path() const { return path_; }          // ends with "/" when not empty
    const std::string& FileName() const { return fileName_; }  // without extension
    const std::string& Extension() const { return extension_; }// with its dot
    void Drive(std::string d) { drive_ = std::move(d); }
    void Path(std::string p);                                  // adds the trailing "/"
    void FileName(std::string f) { fileName_ = std::move(f); }
    void Extension(std::string e) { extension_ = std::move(e); }

    // Drive + path + name + extension, made absolute against the current
    // directory when the path is not.
    std::string FullPath() const;
    // TRUE when the named file exists (in the current directory without a
    // folder). Letter case of the name is not significant.
    bool Find() const;
    // The existing file's real name on disk, matched without regard to case
    // (and with ".dbf" added to a name without extension when `defaultExt` is
    // given); empty when there is none.
    std::string Resolve(std::string_view defaultExt = {}) const;

private:
    std::string drive_, path_, fileName_, extension_;
};

// The current drive ("" on Linux) and the current directory without the
// drive and without a leading separator.
std::string CurDrive();
std::string CurDir();

}  // namespace rdd
