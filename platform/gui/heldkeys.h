#pragma once
// Held keys as a display tells them once it reports auto-repeat detectably:
// a held key sends its press again at the repeat rate and one release when
// it is let go. The display's own key events are noted here as they come,
// before the program handles them; a key event handled later (the program
// was busy) is then told by its key and its time stamp, not by what the
// keyboard holds at that later moment.
//
// A press of a key that is down is a repeat, however slow the repeat rate;
// a stroke is a press after its key's release. The display sends key events
// where the keyboard focus is: while another program has it, a key's
// release or press goes there. So when the focus comes (back), the keyboard
// is asked once which keys are down: a key noted down that is up was let go
// elsewhere; a key down that was not noted so was pressed for another
// program's window, and its presses here are that key held, not strokes.
// So is every key down when the focus comes back from another program (the
// keys noted down were let go when the program lost it); a key held while
// the focus moves between the program's own windows stays its stroke. A
// press noted after the focus came but sent before the keyboard answered
// is a stroke of its own.
#include <QtGlobal>

#include <array>
#include <bitset>
#include <deque>

namespace gui {

class HeldKeys {
public:
    // The first press of a stroke; a held key's repeat; a press of a key
    // held since before the focus came; or Unknown (no such press noted).
    enum class Press { Unknown, Stroke, Repeat, HeldBefore };

    // A key event as the display sent it: its keycode and time stamp;
    // `beforeAsked`: sent after the focus came, before the keyboard
    // answered which keys are down.
    void Pressed(quint32 keycode, quint32 time, bool beforeAsked = false);
    void Released(quint32 keycode, quint32 time);

    // The program got the keyboard focus; `down` holds the keys the
    // keyboard holds, a bit a keycode, as it answered right after;
    // `fromElsewhere`: from another program, not from another window of
    // the program.
    void FocusCame(const std::bitset<256>& down, bool fromElsewhere);

    // The press of this key at this time (or the release: HeldBefore when
    // it ends a key held since before the focus came).
    Press PressAt(quint32 keycode, quint32 time) const;

private:
    struct Stroke {
        quint32 start;  // its first press
        quint32 last;   // its last repeat, or its release
        bool down;
        bool before = false;  // held since before the focus came, ...
        bool unsure = false;  // ... unless its next press was sent before the keyboard answered
    };
    void Noted(quint32 time);

    bool noted_ = false;
    quint32 latest_ = 0;  // the latest time stamp noted
    std::array<std::deque<Stroke>, 256> strokes_;  // each key's recent strokes, the newest last
};

}  // namespace gui
