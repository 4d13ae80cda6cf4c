"""What the display shows, as a person sees it: the top-level windows with
their titles (as the window manager lists them), the active one, where
they lie, and the pixels (a screenshot, or one rectangle of it)."""
import struct
import zlib

from Xlib import X, Xatom

from deadline import wait_for

WAIT = 20  # seconds a window may take to come or go


class Screen:
    def __init__(self, display):
        self.d = display
        self.root = display.screen().root
        self._atoms = {}

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.d.intern_atom(name)
        return self._atoms[name]

    # ---- windows and titles ----

    def windows(self):
        """The managed top-level windows, oldest first."""
        prop = self.root.get_full_property(self.atom('_NET_CLIENT_LIST'), Xatom.WINDOW)
        if not prop:
            return []
        return [self.d.create_resource_object('window', w) for w in prop.value]

    def title(self, window):
        """The title without trailing blanks (the shell's title ends in the
        dealer's name as the table stores it, blank-filled)."""
        return _rstrip(self._title(window))

    def _title(self, window):
        try:
            prop = window.get_full_property(self.atom('_NET_WM_NAME'), self.atom('UTF8_STRING'))
            if prop and prop.value is not None:
                value = prop.value
                return value.decode('utf-8', 'replace') if isinstance(value, bytes) else str(value)
            name = window.get_wm_name()
            return name if isinstance(name, str) else (name or b'').decode('latin-1')
        except Exception:  # the window went while it was asked
            return None

    def titles(self):
        return [t for t in (self.title(w) for w in self.windows()) if t is not None]

    def find(self, title):
        """The newest window of exactly this title, or None."""
        for window in reversed(self.windows()):
            if self.title(window) == title:
                return window
        return None

    def find_starting(self, prefix):
        for window in reversed(self.windows()):
            t = self.title(window)
            if t is not None and t.startswith(prefix):
                return window
        return None

    def active(self):
        prop = self.root.get_full_property(self.atom('_NET_ACTIVE_WINDOW'), Xatom.WINDOW)
        if not prop or not prop.value or not prop.value[0]:
            return None
        return self.d.create_resource_object('window', prop.value[0])

    def active_title(self):
        window = self.active()
        return self.title(window) if window is not None else None

    def has_focus(self, window):
        """The window (or one inside it) has the X input focus."""
        focus = self.d.get_input_focus().focus
        while focus not in (None, X.NONE, X.PointerRoot) and focus.id != self.root.id:
            if focus.id == window.id:
                return True
            focus = focus.query_tree().parent
        return False

    def wait_window(self, title, seconds=WAIT):
        """Waits until a window of this title is there, active and with the
        keyboard, so that keys typed next reach it."""
        def ready():
            window = self.find(title)
            ok = window is not None and self.active_title() == title and self.has_focus(window)
            return window if ok else None
        return wait_for(ready, seconds, lambda: 'no active window "%s"; windows: %s, active: "%s"' % (
            title, self.titles(), self.active_title()))

    def wait_gone(self, title, seconds=WAIT):
        wait_for(lambda: self.find(title) is None, seconds,
                 lambda: 'window "%s" is still there; windows: %s' % (title, self.titles()))

    def wait_active(self, title, seconds=WAIT):
        wait_for(lambda: self.active_title() == title, seconds,
                 lambda: 'window "%s" is not active; active: "%s"' % (title, self.active_title()))

    def _popup_windows(self):
        found = []
        for child in self.root.query_tree().children:
            try:
                a = child.get_attributes()
                if a.override_redirect and a.map_state == X.IsViewable:
                    found.append(child)
            except Exception:  # gone while asked
                pass
        return found

    def popups(self):
        """The open popups (menus, tooltips): mapped windows that the
        window manager does not manage, as (x, y, width, height)."""
        found = []
        for window in self._popup_windows():
            try:
                g = window.get_geometry()
                found.append((g.x, g.y, g.width, g.height))
            except Exception:
                pass
        return found

    def popup(self, title):
        """Where the open popup of this title lies: (x, y, width, height),
        or None."""
        for window in self._popup_windows():
            if self.title(window) == title:
                try:
                    g = window.get_geometry()
                    return g.x, g.y, g.width, g.height
                except Exception:  # gone while asked
                    return None
        return None

    def popup_titles(self):
        return [t for t in (self.title(w) for w in self._popup_windows()) if t]

    def frame_extents(self, window):
        """The window manager's frame around the window: left, right, top
        (the title bar), bottom."""
        prop = window.get_full_property(self.atom('_NET_FRAME_EXTENTS'), Xatom.CARDINAL)
        return tuple(prop.value) if prop else (0, 0, 0, 0)

    def geometry(self, window):
        """The client area on the screen: x, y, width, height."""
        g = window.get_geometry()
        at = window.translate_coords(self.root, 0, 0)
        return -at.x, -at.y, g.width, g.height

    # ---- pixels ----

    def pixels(self, x, y, width, height):
        """The rectangle's pixels as bytes (4 a pixel, the server's order)."""
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return image.data

    def screenshot(self, path):
        g = self.root.get_geometry()
        data = self.pixels(0, 0, g.width, g.height)
        _write_png(path, g.width, g.height, data)


def _rstrip(title):
    return title.rstrip() if title is not None else None


def _write_png(path, width, height, bgrx):
    rows = bytearray()
    stride = width * 4
    for y in range(height):
        rows.append(0)
        line = bgrx[y * stride:(y + 1) * stride]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows += rgb

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(bytes(rows), 6)))
        f.write(chunk(b'IEND', b''))
