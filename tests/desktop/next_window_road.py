"""The next-window keys: with three, and with four, child windows open,
Ctrl+Tab and Ctrl+F6, each pressed and released, bring the next window of
the window list (the order they were opened in) to the front each time,
round from the last to the first; with Shift they go back. Ctrl held down
with Tab tapped twice goes two windows on. The program reports each child
window the keyboard focus goes into by its title (QGUI_ACTIVE_REPORT)."""
import os

import road
from deadline import wait_for
from road import Road
from screen import WAIT

# Child windows of four kinds, each with a title of its own.
WINDOWS = ['New Etch Policy -New AFI', 'New Credit Life/Cancellations', 'New Tire and Wheel Protection',
           'New Dealer']


class NextWindow(Road):
    def program_env(self):
        self.report = os.path.join(self.data, 'active.txt')
        return dict(super().program_env(), QGUI_ACTIVE_REPORT=self.report)

    def activated(self):
        """The titles of the child windows that became active, in turn."""
        try:
            with open(self.report, encoding='utf-8') as f:
                return [line.rstrip('\n') for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def open_windows(self, count):
        """Opens `count` child windows, one after the other; their titles
        in the order opened."""
        self.started()
        for n, item in enumerate(WINDOWS[:count], 1):
            self.menu(item)
            wait_for(lambda: len(self.activated()) >= n, WAIT, '"%s" did not open' % item)
        titles = self.activated()
        self.assertEqual(len(set(titles)), count, titles)
        return titles

    def walk(self, titles, key, visits):
        """Presses the key once for each of `visits` (indexes into
        `titles`), checking the window active after each press."""
        for n, index in enumerate(visits, 1):
            seen = len(self.activated())
            self.person.press(key)
            wait_for(lambda: len(self.activated()) > seen, WAIT, lambda: '%s (press %d) activated no window; '
                     'active in turn: %s' % (key, n, self.activated()[-4:]))
            self.assertEqual(self.activated()[-1], titles[index], '%s, press %d' % (key, n))

    def test_three_windows(self):
        titles = self.open_windows(3)  # the last opened is active
        self.walk(titles, 'ctrl+tab', [0, 1, 2, 0])
        self.walk(titles, 'ctrl+shift+tab', [2, 1])
        self.walk(titles, 'ctrl+F6', [2, 0, 1])
        self.walk(titles, 'ctrl+shift+F6', [0, 2])

    def test_four_windows(self):
        titles = self.open_windows(4)
        self.walk(titles, 'ctrl+F6', [0, 1, 2, 3, 0])
        self.walk(titles, 'ctrl+shift+F6', [3, 2])
        self.walk(titles, 'ctrl+tab', [3, 0])
        self.walk(titles, 'ctrl+shift+tab', [3, 2, 1])
        # Ctrl held down, Tab tapped twice: a window on with each tap.
        seen = len(self.activated())
        self.person.down('Control_L')
        self.person.press('tab')
        self.person.press('tab')
        self.person.up('Control_L')
        wait_for(lambda: len(self.activated()) >= seen + 2, WAIT, lambda: 'active in turn: %s' % (
            self.activated()[-4:],))
        self.assertEqual(self.activated()[seen:], [titles[2], titles[3]])


if __name__ == '__main__':
    road.run(__name__)
