#pragma once
// Reading a text stream without ever passing its end: a zero byte or the
// end of the counted bytes ends the text, and a command whose arguments do
// not fit ends it too.
#include <cstdint>

namespace tresk {

constexpr uint8_t kEsc = 27;

// Arguments that follow a command code. The same counts serve every reader
// of the stream; a justify command has its width only when it opens a run.
int ArgumentCount(uint8_t code, bool justifyOpen);

class StreamReader {
 public:
  StreamReader(uint8_t* bytes, uint32_t length, uint32_t pos = 0) : s_(bytes), n_(bytes ? length : 0), pos_(pos) {}
  // The next byte; false at a zero byte or the end.
  bool Byte(uint8_t* b) {
    if (pos_ >= n_ || s_[pos_] == 0) return false;
    *b = s_[pos_++];
    return true;
  }
  // A 16-bit little-endian argument; a zero inside it does not end anything.
  bool Arg(uint16_t* v) {
    if (n_ - pos_ < 2) return false;
    *v = uint16_t(s_[pos_] | (s_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool Skip(int args) {
    uint16_t v;
    for (int i = 0; i < args; ++i)
      if (!Arg(&v)) return false;
    return true;
  }
  uint8_t* here() const { return s_ + pos_; }
  uint32_t left() const { return n_ - pos_; }
  uint32_t pos() const { return pos_; }
  void Seek(uint32_t pos) { pos_ = pos; }
  void Advance(uint32_t n) { pos_ += n; }

 private:
  uint8_t* s_;
  uint32_t n_;
  uint32_t pos_;
};

// Length of the text run at `run` (at most `left` bytes): up to a zero
// byte, an ESC or, when stopping at blanks, a space; a run that starts with
// a blank is that one byte. Blank characters `c` in it become spaces.
uint32_t PrepareTextRun(uint8_t* run, uint32_t left, bool stopAtBlanks, uint8_t c);

}  // namespace tresk
