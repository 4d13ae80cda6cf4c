#include "delimited_reader.h"

#include <unistd.h>

#include <cerrno>

namespace rdd {

DelimitedReader::DelimitedReader(int fd, char delimiter, std::vector<size_t> caps)
    : fd_(fd), delimiter_(delimiter), caps_(std::move(caps)) {}

int DelimitedReader::Get() {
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

bool DelimitedReader::Next(std::vector<std::string>& values) {
    for (;;) {
        values.assign(caps_.size(), std::string());
        size_t field = 0;
        bool quoted = false;    // inside a quoted value
        bool closing = false;   // a quote seen inside a quoted value
        bool content = false;   // the line holds more than blanks
        int c;
        auto keep = [&](int ch) {
            if (field < caps_.size() && values[field].size() < caps_[field])
                values[field] += ch == 0 ? ' ' : char(ch);
        };
        while ((c = Get()) != -1) {
            if (c == '\n' || c == '\r') break;
            if (c == 0x1A) continue;  // end-of-file mark of old editors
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
            } else if (c == '"' && (field >= values.size() || values[field].empty())) {
                quoted = true;
            } else {
                keep(c);
            }
        }
        if (content) return true;
        if (c == -1) return false;
    }
}

}  // namespace rdd
