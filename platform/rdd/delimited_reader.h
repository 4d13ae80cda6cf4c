#pragma once
// Reads a delimited text file one line at a time: values separated by the
// delimiter, a value may be enclosed in double quotes (a doubled quote inside
// stands for one), lines end with LF, CR LF or CR, empty lines are skipped.
// Each value keeps at most its cap of bytes and values past the last cap
// are dropped, so lines of any length take bounded memory. NUL bytes read
// as blanks. A UTF-8 byte-order mark at the start of the file is skipped,
// and so is byte 0x1A as the file's last byte (an old end-of-file mark);
// blanks before an opening quote are dropped.
#include <string>
#include <vector>

namespace rdd {

class DelimitedReader {
public:
    DelimitedReader(int fd, char delimiter, std::vector<size_t> caps);

    // The next line's values (one per cap, missing ones empty); false at the
    // end of the file or on a read error (then Failed()).
    bool Next(std::vector<std::string>& values);
    bool Failed() const { return failed_; }

private:
    int Get();  // next byte, -1 at the end
    int Raw();  // next byte as in the file, the held ones first
    void Hold(std::string bytes);  // read again before the rest

    int fd_;
    char delimiter_;
    std::vector<size_t> caps_;
    std::string buf_;
    size_t pos_ = 0;
    bool end_ = false;
    bool failed_ = false;
    bool started_ = false;
    std::string held_;
    size_t heldAt_ = 0;
};

}  // namespace rdd
