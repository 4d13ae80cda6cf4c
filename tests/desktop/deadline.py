"""Time bounds: a wait that polls until a deadline, and the end of a process
that the layer started (by its id, with the process group it leads)."""
import atexit
import os
import signal
import subprocess
import time

POLL = 0.05  # seconds between two looks


class Deadline:
    def __init__(self, seconds, what):
        self.end = time.monotonic() + seconds
        self.what = what

    def left(self):
        return self.end - time.monotonic()

    def check(self):
        if self.left() <= 0:
            raise TimeoutError(self.what() if callable(self.what) else self.what)

    def pause(self):
        self.check()
        time.sleep(POLL)


def wait_for(predicate, seconds, what):
    """The predicate's first true answer, looked for every POLL seconds;
    `what` (a text, or a function giving one) says what did not come."""
    deadline = Deadline(seconds, what)
    while True:
        answer = predicate()
        if answer:
            return answer
        deadline.pause()


_started = []


def track(process):
    """Remembers a started process, so that it is ended even when the run
    is cut short (end_all runs at exit)."""
    _started.append(process)
    return process


def end_all():
    for process in reversed(_started):
        end_process(process)


atexit.register(end_all)


def end_process(process, grace=5):
    """Ends a process started with start_new_session=True, and whatever it
    started in its group: SIGTERM, then SIGKILL after `grace` seconds."""
    if process.poll() is None:
        _signal_group(process.pid, signal.SIGTERM)
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
    # What the leader started may outlive it; the group goes in any case.
    _signal_group(process.pid, signal.SIGKILL)
    if process.poll() is None:
        process.wait(grace)


def _signal_group(pgid, sig):
    try:
        os.killpg(pgid, sig)
    except (ProcessLookupError, PermissionError):
        pass
