"""A person at the keyboard and mouse, through the XTest extension: real
X input events, as the server sends them to whichever window has the
focus. A single key is held about 150 ms; typing goes about 40 ms a key."""
import time

from Xlib import X, XK
from Xlib.ext import xtest

HOLD = 0.150        # a named key, held
TYPE_HOLD = 0.025   # a typed character, held ...
TYPE_GAP = 0.015    # ... and the pause before the next: about 40 ms a key

MODIFIERS = {'ctrl': 'Control_L', 'shift': 'Shift_L', 'alt': 'Alt_L'}
NAMES = {'enter': 'Return', 'esc': 'Escape', 'tab': 'Tab', 'space': 'space', 'down': 'Down', 'up': 'Up',
         'left': 'Left', 'right': 'Right', 'home': 'Home', 'end': 'End', 'backspace': 'BackSpace',
         'delete': 'Delete', 'pagedown': 'Next', 'pageup': 'Prior'}


class Person:
    def __init__(self, display):
        self.d = display

    def _code(self, keysym_name):
        keysym = XK.string_to_keysym(keysym_name)
        code = self.d.keysym_to_keycode(keysym)
        if not code:
            raise ValueError('no key gives %r' % keysym_name)
        return code

    def _send(self, kind, code):
        xtest.fake_input(self.d, kind, code)
        self.d.sync()

    def press(self, chord, hold=HOLD):
        """A key or a chord ("enter", "ctrl+F4", "alt+f"), held `hold` s:
        modifiers down first, the key, then all up in reverse order."""
        self.down(chord)
        time.sleep(hold)
        self.up(chord)

    def down(self, chord):
        """The chord's keys go down and stay down (until `up`)."""
        for code in self._chord(chord):
            self._send(X.KeyPress, code)
            time.sleep(0.02)

    def up(self, chord):
        for code in reversed(self._chord(chord)):
            self._send(X.KeyRelease, code)
            time.sleep(0.02)
        time.sleep(0.05)

    def _chord(self, chord):
        parts = chord.split('+')
        key = parts[-1]
        return [self._code(MODIFIERS[p.lower()]) for p in parts[:-1]] + [self._code(NAMES.get(key.lower(), key))]

    def keys(self, *chords):
        for chord in chords:
            self.press(chord)

    def type(self, text):
        """Types the text one key at a time, with Shift where the
        character needs it."""
        shift = self._code('Shift_L')
        for ch in text:
            keysym = XK.string_to_keysym(_keysym_name(ch))
            code = self.d.keysym_to_keycode(keysym)
            if not code:
                raise ValueError('no key types %r' % ch)
            shifted = self.d.keycode_to_keysym(code, 0) != keysym
            if shifted:
                self._send(X.KeyPress, shift)
            self._send(X.KeyPress, code)
            time.sleep(TYPE_HOLD)
            self._send(X.KeyRelease, code)
            if shifted:
                self._send(X.KeyRelease, shift)
            time.sleep(TYPE_GAP)

    def click(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()
        time.sleep(0.08)
        self._send(X.ButtonPress, 1)
        time.sleep(0.09)
        self._send(X.ButtonRelease, 1)
        time.sleep(0.05)


def _keysym_name(ch):
    special = {' ': 'space', '/': 'slash', '.': 'period', ',': 'comma', '-': 'minus', ':': 'colon',
               '#': 'numbersign', '&': 'ampersand', "'": 'apostrophe', '(': 'parenleft', ')': 'parenright',
               '@': 'at', '_': 'underscore', '$': 'dollar', '+': 'plus', '\n': 'Return'}
    return special.get(ch, ch)
