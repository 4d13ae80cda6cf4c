#include "delimited_reader.h"

#include <unistd.h>

#include <cerrno>

namespace rdd {

DelimitedReader::DelimitedReader(int fd, char delimiter, std::vector<size_t> caps)
    : fd_(fd), delimiter_(delimiter), caps_(std::move(caps)) {}

int DelimitedReader::Raw() {
    if (heldAt_ < held_.size()) return static_cast<unsigned char>(held_[heldAt_++]);
    if (pos_ == buf_.size()) {
        if (end_) return -1;
        buf_.resize(64 * 1024);
        ssize_t n;
        do n = read(fd_, buf_.data(), buf_.size());
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            failed_ = n < 0;
            end_ = true;
            buf_.clear();
            pos_ = 0;
            return -1;
        }
        buf_.resize(n);
        pos_ = 0;
    }
    return static_cast<unsigned char>(buf_[pos_++]);
}

void DelimitedReader::Hold(std::string bytes) {
    held_ = bytes + held_.substr(heldAt_);
    heldAt_ = 0;
}

int DelimitedReader::Get() {
    if (!started_) {
        // A UTF-8 byte-order mark that some editors write at the start of
        // a file is no part of the first value.
        started_ = true;
        static const std::string kMark = "\xEF\xBB\xBF";
        std::string first;
        int c;
        while (first.size() < kMark.size() && (c = Raw()) != -1) first += char(c);
        if (first != kMark) Hold(first);
    }
    const int c = Raw();
    if (c != 0x1A) return c;
    // The end-of-file mark of old editors ends the file when it is the
    // last byte; anywhere else it is a byte like any other.
    const int next = Raw();
    if (next == -1) return -1;
    Hold(std::string(1, char(next)));
    return c;
}

bool DelimitedReader::Next(std::vector<std::string>& values) {
    for (;;) {
        values.assign(caps_.size(), std::string());
        size_t field = 0;
        bool quoted = false;    // inside a quoted value
        bool closing = false;   // a quote seen inside a quoted value
        bool content = false;   // the line holds more than blanks
        bool blanks = true;     // the current value holds only blanks so far
        int c;
        auto keep = [&](int ch) {
            if (field < caps_.size() && values[field].size() < caps_[field])
                values[field] += ch == 0 ? ' ' : char(ch);
        };
        while ((c = Get()) != -1) {
            if (c == '\n' || c == '\r') break;
            if (c != ' ' && c != '\t') content = true;
            if (closing) {
                closing = false;
                if (c == '"') { keep(c); continue; }
                quoted = false;
            }
            if (quoted) {
                if (c == '"') closing = true;
                else keep(c);
            } else if (c == static_cast<unsigned char>(delimiter_)) {
                ++field;
                blanks = true;
            } else if (c == '"' && blanks) {
                // Blanks before the opening quote are not part of the value.
                if (field < values.size()) values[field].clear();
                quoted = true;
                blanks = false;
            } else {
                if (c != ' ' && c != '\t') blanks = false;
                keep(c);
            }
        }
        if (content) return true;
        if (c == -1) return false;
    }
}

}  // namespace rdd
