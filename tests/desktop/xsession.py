"""A display of its own: Xvfb on the first free display number (the server
finds it itself with -displayfd, so that runs on one machine never meet)
and openbox as its window manager. Every process is bounded in time and
ended by its id."""
import os
import re
import select
import subprocess

from Xlib import X, display as xdisplay

from deadline import Deadline, end_process, track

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
