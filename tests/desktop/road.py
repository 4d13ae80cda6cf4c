"""The base of every road: one display (Xvfb + openbox) for a file's roads,
a fresh data folder and a fresh program for each road; a road that fails
leaves a screenshot in the build folder and names it in its output."""
import datetime
import os
import shutil
import signal
import tempfile
import time
import unittest

import datafolder
from deadline import wait_for
from person import Person
from program import Program
from screen import Screen, WAIT
from xsession import XSession, SCREEN

PROGRAM = os.environ.get('QUENNET_PROGRAM', '')
MAKE_TABLES = os.environ.get('QUENNET_MAKE_TABLES', '')
SHOTS = os.environ.get('DESKTOP_SHOTS', os.getcwd())

SHELL = 'Zarvo for Windows - '
SELECTION = 'Select Dealer for this session'
SPLASH = 'Dialog Caption'

# Seconds a clerk looks at a box before answering it: a box takes only the
# keys typed after it was seen (after a pause in the typing with the box up).
READ = 0.6

# One AUL contract of dealer 1: at start the program takes its dealer as
# the current one and opens no dealer selection.
DEALER_1_BATCH = {'Dent.dbf': [dict(DLR_ID=1, NAME='SEED ROW', POL_NO='A1', AMT_DUE=1.0,
                                    DATE=datetime.date(2006, 1, 2))]}

# Main menu items by keys: Alt and the menu's letter (Edit is reached from
# File with Right: Alt+E is the etch window's accelerator), Down from the
# menu's first item (every item enabled, as once a dealer is chosen); a
# second number goes into a submenu.
BAR = {'File': ('f', 0), 'Edit': ('f', 1), 'Reports': ('r', 0), 'Tools': ('t', 0)}
MENU = {
    'New Etch Policy -New AFI': ('File', 0),
    'New Credit Life/Contracts': ('File', 1, 0),
    'New Credit Life/Cancellations': ('File', 1, 1),
    'New Tire and Wheel Protection': ('File', 5),
    'New Xzilon Policy': ('File', 7),
    'New Dealer': ('File', 9),
    'Exit': ('File', 10),
    'Edit/Etch Policy -New AFI': ('Edit', 0),
    'Edit/Tire and Wheel Protection': ('Edit', 5),
    'Edit/Xzilon Policies': ('Edit', 7),
    'Edit/Xzilon FIT': ('Edit', 8),
    'Edit/Select Dealer for Session': ('Edit', 10),
    'Reports/AFI Etch': ('Reports', 2),
    'Tools/Report (TP)': ('Tools', 1),
}


class Road(unittest.TestCase):
    start_rows = DEALER_1_BATCH
    dealers = datafolder.DEALERS
    screen_size = SCREEN  # of the display, in pixels
    data_parent = ''  # the folder in the road's home that holds the data folders

    @classmethod
    def setUpClass(cls):
        if not (PROGRAM and MAKE_TABLES):
            raise unittest.SkipTest('QUENNET_PROGRAM and QUENNET_MAKE_TABLES name the built program')
        cls.home = tempfile.mkdtemp(prefix='quennet-desktop-')
        cls.session = XSession(cls.home, cls.screen_size).start()
        cls.screen = Screen(cls.session.display)
        cls.person = Person(cls.session.display)

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()
        shutil.rmtree(cls.home, ignore_errors=True)

    def setUp(self):
        parent = os.path.join(self.home, self.data_parent)
        os.makedirs(parent, exist_ok=True)
        self.data = tempfile.mkdtemp(prefix='data-', dir=parent)
        datafolder.make(self.data, MAKE_TABLES, self.dealers, self.start_rows)
        self.program = Program(PROGRAM, self.data, self.session.name, self.home, self.program_env())
        self.program.start()

    def tearDown(self):
        if self.failed():
            os.makedirs(SHOTS, exist_ok=True)
            shot = os.path.join(SHOTS, self.id().split('.', 1)[-1] + '.png')
            try:
                self.screen.screenshot(shot)
                print('\nscreenshot of the failure: %s\nwindows: %s' % (shot, self.screen.titles()))
            except Exception as e:  # the display itself failed
                print('\nno screenshot: %s' % e)
            print('program output:\n' + self.program.output())
        self.program.stop()

    def failed(self):
        result = self._outcome.result
        return any(test is self or getattr(test, 'test_case', None) is self
                   for test, _ in result.errors + result.failures)

    def program_env(self):
        return {}

    # ---- waits ----

    def started(self, title=None):
        """Waits for the program's first window after the splash: the
        dealer selection, or the shell titled with the current dealer."""
        title = title or SHELL + self.dealers[0][1]
        # The splash comes first and stays a few seconds over what follows.
        wait_for(lambda: self.screen.find(title), WAIT, lambda: 'no window "%s"; windows: %s' % (
            title, self.screen.titles()))
        wait_for(lambda: self.screen.find(SPLASH) is None, WAIT, 'the splash window stays')
        return self.screen.wait_window(title)

    def box_seen(self, title):
        """Waits for the box of this title, active and with the keyboard,
        and reads it: the key typed next answers it."""
        window = self.screen.wait_window(title)
        time.sleep(READ)
        return window

    def shell(self):
        return self.screen.find_starting(SHELL)

    # ---- the shell's work area, where its child windows open ----

    def work_area(self):
        x, y, width, height = self.screen.geometry(self.shell())
        # Between the menu bar and the status bar.
        return self.screen.pixels(x + 4, y + 40, width - 8, height - 80)

    def still_work_area(self):
        """The work area once it has stopped changing (a window that just
        went may still be repainted over)."""
        last = [self.work_area()]

        def settled():
            time.sleep(0.2)
            now = self.work_area()
            same, last[0] = now == last[0], now
            return now if same else None
        return wait_for(settled, WAIT, 'the work area keeps changing')

    def wait_work_area(self, empty, picture, what):
        wait_for(lambda: (self.work_area() == picture) == empty, WAIT, what)

    def open_child(self, item, empty):
        """Chooses the menu item of a window that opens in the work area
        and waits for it; `empty`: the work area with no window open."""
        self.menu(item)
        self.wait_work_area(False, empty, '"%s" did not open' % item)

    def start_with(self, item):
        """Starts, opens a window in the work area by its menu item, and
        answers the work area as it was with no window open."""
        self.started()
        empty = self.still_work_area()
        self.open_child(item, empty)
        return empty

    # ---- keys ----

    def menu(self, item):
        """Chooses a main menu item by keys, each popup waited for."""
        bar, *downs = MENU[item]
        letter, rights = BAR[bar]
        shown = self.screen.popups()
        self.person.press('alt+' + letter)
        shown = self.wait_popup(shown)
        for _ in range(rights):
            self.person.press('right')
            shown = self.wait_popup(shown)
        for n, down in enumerate(downs):
            if n:  # into the submenu
                self.person.press('right')
                shown = self.wait_popup(shown)
            for _ in range(down):
                self.person.press('down')
        self.person.press('enter')

    def wait_popup(self, before):
        """The popups once one has opened that was not there `before`."""
        return wait_for(lambda: [p for p in self.screen.popups() if p not in before] and self.screen.popups(),
                        WAIT, 'no menu opened')

    def fields(self, *values):
        """Types each value and Enter after it (Enter moves to the next)."""
        for value in values:
            self.person.type(value)
            self.person.press('enter')

    def rows(self, table):
        return datafolder.read(self.data, table)

    def wait_rows(self, table, count):
        return wait_for(lambda: len(self.rows(table)) == count and self.rows(table), WAIT,
                        '%s does not hold %d rows' % (table, count))


ROAD_LIMIT = int(os.environ.get('DESKTOP_ROAD_LIMIT', '240'))  # seconds for one file of roads


def _cut_short(signum, frame):
    raise TimeoutError('the roads took longer than %d s' % ROAD_LIMIT if signum == signal.SIGALRM
                       else 'ended by signal %d' % signum)


def run(module_name):
    """Runs a file's roads within ROAD_LIMIT seconds; cut short (by the
    limit or by SIGTERM), every process the layer started is still ended."""
    signal.signal(signal.SIGALRM, _cut_short)
    signal.signal(signal.SIGTERM, _cut_short)
    signal.alarm(ROAD_LIMIT)
    unittest.main(module=module_name, verbosity=2)
