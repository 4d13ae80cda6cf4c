"""A person at the keyboard and mouse, through the XTest extension: real
X input events, as the server sends them to whichever window has the
focus. A single key is held about 150 ms; typing goes about 40 ms a key."""
import time

from Xlib import X, XK
from Xlib.ext import xtest

XK.load_keysym_group('xkb')  # the dead keys ("dead_acute") by name

HOLD = 0.150        # a named key, held
TYPE_HOLD = 0.025   # a typed character, held ...
TYPE_GAP = 0.015    # ... and the pause before the next: about 40 ms a key
AHEAD = 0.015       # a stroke typed ahead: down and up again within this, the next one after it ...
AHEAD_GAP = 0.003   # ... at least this after the release (the display tells a release and a press at
                    # one time stamp for a held key's repeat)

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

    def _codes(self, stroke):
        """The keycodes of a stroke, modifiers first: a character (with
        Shift where it needs it), a named key or a chord ("ctrl+F4")."""
        if len(stroke) == 1:
            keysym = XK.string_to_keysym(_keysym_name(stroke))
            code = self.d.keysym_to_keycode(keysym)
            if not code:
                raise ValueError('no key types %r' % stroke)
            shifted = self.d.keycode_to_keysym(code, 0) != keysym
            return [self._code('Shift_L'), code] if shifted else [code]
        *modifiers, key = stroke.split('+')
        return [self._code(MODIFIERS[m.lower()]) for m in modifiers] + [self._code(NAMES.get(key.lower(), key))]

    def press(self, chord, hold=HOLD):
        """A key or a chord ("enter", "ctrl+F4", "alt+f"), held `hold` s:
        modifiers down first, the key, then all up in reverse order."""
        self.down(chord)
        time.sleep(hold)
        self.up(chord)

    def down(self, chord):
        """The chord's keys go down and stay down (until `up`)."""
        for code in self._codes(chord):
            self._send(X.KeyPress, code)
            time.sleep(0.02)

    def up(self, chord):
        for code in reversed(self._codes(chord)):
            self._send(X.KeyRelease, code)
            time.sleep(0.02)
        time.sleep(0.05)

    def keys(self, *chords):
        for chord in chords:
            self.press(chord)

    def type(self, text):
        """Types the text one key at a time, with Shift where the
        character needs it."""
        for ch in text:
            self._stroke(self._codes(ch), TYPE_HOLD)
            time.sleep(TYPE_GAP)

    def ahead(self, *strokes):
        """Strokes (characters, named keys, chords) typed ahead of the
        program, one every AHEAD s: each down and up within that time."""
        for stroke in strokes:
            start = time.monotonic()
            self._stroke(self._codes(stroke), AHEAD / 2)
            time.sleep(max(AHEAD_GAP, AHEAD - (time.monotonic() - start)))

    def together(self, *strokes):
        """Strokes sent to the display at once, with no pause between
        them: the program reads them in one batch, as a loaded machine
        delivers keys typed at once."""
        for stroke in strokes:
            codes = self._codes(stroke)
            for code in codes:
                xtest.fake_input(self.d, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    def _stroke(self, codes, hold):
        for code in codes:
            self._send(X.KeyPress, code)
        time.sleep(hold)
        for code in reversed(codes):
            self._send(X.KeyRelease, code)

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
