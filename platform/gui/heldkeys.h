#pragma once
// Held keys as a display tells them once it reports auto-repeat detectably:
// a held key sends its press again at the repeat rate and one release when
// it is let go. The display's own key events are noted here as they come,
// before the program handles them; a key event handled later (the program
// was busy) is then told by its key and its time stamp, not by what the
// keyboard holds at that later moment.
//
// A press of a key that is down is a repeat while it comes within twice the
// repeat delay (at least the delay and half a second) of the key's last
// press; later, the key's release went elsewhere (another program had the
// focus) and the press is a new stroke.
#include <QtGlobal>

#include <array>
#include <deque>
#include <functional>

namespace gui {

class HeldKeys {
public:
    enum class Press { Unknown, Stroke, Repeat };

    // `repeatDelay` answers the display's delay before a held key repeats,
    // in milliseconds: read once, and again when a press comes later than
    // the delay known allows.
    explicit HeldKeys(std::function<int()> repeatDelay);

    // A key event as the display sent it: its keycode and time stamp.
    void Pressed(quint32 keycode, quint32 time);
    void Released(quint32 keycode, quint32 time);

    // The press of this key at this time: the first press of a stroke, a
    // held key's repeat, or Unknown (no such press was noted).
    Press PressAt(quint32 keycode, quint32 time) const;

private:
    struct Stroke {
        quint32 start;  // its first press
        quint32 last;   // its last repeat, or its release
        bool down;
    };
    bool Held(const Stroke& s, quint32 time);

    std::function<int()> repeatDelay_;
    int delay_ = -1;  // not read yet
    std::array<std::deque<Stroke>, 256> strokes_;  // each key's recent strokes, the newest last
};

}  // namespace gui
