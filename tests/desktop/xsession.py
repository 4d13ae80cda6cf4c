"""A display of its own: Xvfb on the first free display number (the server
finds it itself with -displayfd, so that runs on one machine never meet)
and openbox as its window manager. Every process is bounded in time and
ended by its id."""
import os
import re
import select
import subprocess

from Xlib import X, Xutil, display as xdisplay, protocol

from deadline import Deadline, end_process, track, wait_for

SCREEN = (1280, 1024)


class XSession:
    def __init__(self, folder, size=SCREEN):
        self.folder = folder
        self.size = size
        self.xvfb = None
        self.wm = None
        self.name = None
        self.display = None

    def start(self):
        self.xvfb, self.name = _start_xvfb(self.folder, self.size)
        self.display = xdisplay.Display(self.name)
        env = dict(os.environ, DISPLAY=self.name, XDG_CONFIG_HOME=os.path.join(self.folder, 'wm-config'))
        log = open(os.path.join(self.folder, 'openbox.log'), 'wb')
        self.wm = track(subprocess.Popen(['openbox', '--sm-disable'], env=env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True))
        log.close()
        deadline = Deadline(20, 'openbox did not take the display %s' % self.name)
        while not self._wm_running():
            if self.wm.poll() is not None:
                raise RuntimeError('openbox ended at start (status %s)' % self.wm.returncode)
            deadline.pause()
        return self

    def repeat_rate(self, delay_ms, per_second):
        """Sets the display's key auto-repeat (on, after `delay_ms`, then
        `per_second` times a second), as a person's desktop may have it; the
        server keeps it while it runs (-noreset)."""
        subprocess.run(['xset', '-display', self.name, 'r', 'on', 'r', 'rate', str(delay_ms), str(per_second)],
                       check=True, timeout=20)
        shown = subprocess.run(['xset', '-display', self.name, 'q'], check=True, timeout=20, capture_output=True,
                               text=True).stdout
        taken = re.search(r'auto repeat delay:\s*(\d+)\s+repeat rate:\s*(\d+)', shown)
        if not taken or (int(taken.group(1)), int(taken.group(2))) != (delay_ms, per_second):
            raise RuntimeError('the display did not take the repeat rate:\n' + shown)

    def other_program(self, title):
        """A window of another program, come up over the program at work
        and given the keyboard."""
        return OtherProgram(self.name, title)

    def stop(self):
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass
            self.display = None
        for process in (self.wm, self.xvfb):
            if process is not None:
                end_process(process)
        self.wm = self.xvfb = None

    def _wm_running(self):
        root = self.display.screen().root
        atom = self.display.intern_atom('_NET_SUPPORTING_WM_CHECK')
        prop = root.get_full_property(atom, X.AnyPropertyType)
        return bool(prop and prop.value)


class OtherProgram:
    """Another program's window: a client of its own on the display, its
    window mapped and activated through the window manager, as another
    program's box comes up; closed, the window manager gives the keyboard
    back to the window that had it before."""

    def __init__(self, name, title):
        self.d = xdisplay.Display(name)
        screen = self.d.screen()
        self.window = screen.root.create_window(200, 200, 320, 120, 1, screen.root_depth,
                                                background_pixel=screen.white_pixel,
                                                event_mask=X.KeyPressMask | X.KeyReleaseMask)
        self.window.set_wm_name(title)
        self.window.set_wm_hints(flags=Xutil.InputHint, input=1)
        self.window.map()
        self.d.sync()
        wait_for(lambda: self.window.get_attributes().map_state == X.IsViewable, 20, 'the other window is not shown')
        # Activated as a pager would ask it (source 2): the window manager
        # grants that always.
        active = self.d.intern_atom('_NET_ACTIVE_WINDOW')
        ask = protocol.event.ClientMessage(window=self.window, client_type=active, data=(32, [2, X.CurrentTime, 0, 0, 0]))
        screen.root.send_event(ask, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()
        wait_for(lambda: self.d.get_input_focus().focus == self.window, 20, 'the other window has not the keyboard')

    def close(self):
        self.window.destroy()
        self.d.sync()
        self.d.close()


def _start_xvfb(folder, size):
    read_end, write_end = os.pipe()
    log = open(os.path.join(folder, 'xvfb.log'), 'wb')
    width, height = size
    process = track(subprocess.Popen(
        ['Xvfb', '-displayfd', str(write_end), '-screen', '0', '%dx%dx24' % (width, height),
         '-nolisten', 'tcp', '-noreset', '+extension', 'XTEST'],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
        start_new_session=True))
    os.close(write_end)
    log.close()
    number = b''
    deadline = Deadline(20, 'Xvfb gave no display number')
    try:
        while not number.endswith(b'\n'):
            ready, _, _ = select.select([read_end], [], [], max(deadline.left(), 0))
            if not ready:
                deadline.check()
                continue
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError('Xvfb ended at start (see %s)' % os.path.join(folder, 'xvfb.log'))
            number += chunk
    except BaseException:
        end_process(process)
        raise
    finally:
        os.close(read_end)
    return process, ':' + number.decode().strip()
