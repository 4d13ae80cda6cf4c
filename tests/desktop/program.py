"""The built program, started in a data folder on the layer's display (the
real X platform, not the offscreen one), and ended by its id."""
import os
import subprocess

from deadline import end_process, track

# A print service named in the layer's environment reaches the program (and
# the report runtime it starts): a road that prints can be given one.
PASSED_THROUGH = ('CUPS_SERVER', 'IPP_PORT', 'PRINTER', 'LPDEST')


class Program:
    def __init__(self, executable, data, display, home, extra_env=None):
        self.executable = executable
        self.data = data
        self.display = display
        self.home = home
        self.extra_env = dict(extra_env or {})
        self.process = None
        self.log = os.path.join(home, 'program.log')

    def environment(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith('QT_') and k not in PASSED_THROUGH}
        runtime = os.path.join(self.home, 'runtime')
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM='xcb', XDG_CONFIG_HOME=os.path.join(self.home, 'config'),
                   XDG_RUNTIME_DIR=runtime)
        env.update({k: os.environ[k] for k in PASSED_THROUGH if k in os.environ})
        env.update(self.extra_env)
        return env

    def start(self):
        with open(self.log, 'ab') as log:
            self.process = track(subprocess.Popen([self.executable], cwd=self.data, env=self.environment(),
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True))
        return self

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_end(self, seconds):
        """The exit status once the program has ended by itself."""
        return self.process.wait(seconds)

    def stop(self):
        if self.process is not None:
            end_process(self.process)

    def output(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as f:
                return f.read()
        except OSError:
            return ''
