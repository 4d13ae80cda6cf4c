#pragma once
// Letters made of several keys (a dead key and a letter: dead acute, "e"
// gives "é"), composed in the keyboard's path as the program takes each
// key, so that a composed letter goes in the order typed to the control
// that has the focus then, like any other key. The table of sequences is
// the one of the locale (LC_ALL, LC_CTYPE, LANG; "C" where none is set).
#include <QString>

#include <cstdint>

struct xkb_context;
struct xkb_compose_table;
struct xkb_compose_state;

namespace gui {

class ComposeKeys {
public:
    ComposeKeys();
    ~ComposeKeys();
    ComposeKeys(const ComposeKeys&) = delete;
    ComposeKeys& operator=(const ComposeKeys&) = delete;

    enum class Outcome {
        Pass,       // not part of a sequence: the key goes on as it is
        Composed,   // the sequence is whole: the key goes on with the letter
        Swallowed,  // part of a sequence that goes on: the key goes no further
        Cancelled,  // a key that no sequence has there: the key is refused
    };
    // A key press, by its key symbol (0: the platform gave none); for
    // Composed, `text` becomes the letter.
    Outcome Press(uint32_t keysym, QString* text);
    // Forgets a sequence begun (the keys went to another control).
    void Reset();
    bool Composing() const;

private:
    xkb_context* context_ = nullptr;
    xkb_compose_table* table_ = nullptr;
    xkb_compose_state* state_ = nullptr;
};

}  // namespace gui
