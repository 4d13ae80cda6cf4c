"""Thirteen etch add windows opened in a row by Alt+E, each in view: the
program reports where it placed each child window (QGUI_PLACE_REPORT),
and each lies whole in the shell's work area and on the screen. A date
that cannot be read, typed in the last with Enter, keeps the focus there
and shows its tip, which lies whole on the screen where the display has
it. On an 800x600 screen a window whose form is larger than the work area
(Edit Fit Policies) opens whole inside it too."""
import json
import os

import road
from deadline import wait_for
from road import Road
from screen import WAIT

WINDOWS = 13
BAD_DATE = '13/45/2006'
TIP = BAD_DATE + ' is not a date. Type it as MM/DD/YYYY.'


class PlaceReport:
    """The program's report of where it placed its windows; a mixin of
    roads: class X(PlaceReport, Road)."""
    def program_env(self):
        self.report = os.path.join(self.data, 'places.jsonl')
        return dict(super().program_env(), QGUI_PLACE_REPORT=self.report)

    def placed(self, kind):
        try:
            with open(self.report, encoding='utf-8') as f:
                lines = [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []
        return [line for line in lines if line['kind'] == kind]

    def on_screen(self, rect):
        x, y, width, height = rect
        screen_width, screen_height = self.screen_size
        return 0 <= x and 0 <= y and x + width <= screen_width and y + height <= screen_height

    def in_shell(self, window):
        """The window's work area lies in the shell on the display."""
        sx, sy, sw, sh = self.screen.geometry(self.shell())
        ax, ay, aw, ah = window['area']
        return sx <= ax and sy <= ay and ax + aw <= sx + sw and ay + ah <= sy + sh


class WindowPlaces(PlaceReport, Road):
    def test_thirteen_add_windows_each_in_view_and_a_bad_dates_tip_on_the_screen(self):
        self.started()
        for n in range(1, WINDOWS + 1):
            self.person.press('alt+e')
            wait_for(lambda: len(self.placed('window')) >= n, WAIT, 'add window %d did not open' % n)
        windows = self.placed('window')
        self.assertEqual(len(windows), WINDOWS)
        for n, window in enumerate(windows, 1):
            with self.subTest(window=n):
                self.assertTrue(self.in_shell(window), 'the work area %s lies outside the shell %s' % (
                    window['area'], self.screen.geometry(self.shell())))
                self.assertTrue(window['inside'], 'window %d at %s, the work area %s' % (
                    n, window['rect'], window['area']))
                self.assertTrue(self.on_screen(window['rect']), 'window %d at %s' % (n, window['rect']))

        # The last window opened with the focus in its date.
        self.person.type(BAD_DATE)
        self.person.press('enter')
        tips = wait_for(lambda: self.placed('tip'), WAIT, 'no tip for %s' % BAD_DATE)
        self.assertEqual(tips[-1]['title'], TIP)
        self.assertTrue(tips[-1]['inside'], 'the tip at %s, the screen %s' % (tips[-1]['rect'], tips[-1]['area']))
        shown = wait_for(lambda: self.screen.popup(TIP), WAIT, lambda: 'no tip on the display: %s' % (
            self.screen.popup_titles(),))
        self.assertTrue(self.on_screen(shown), 'the tip at %s runs off the screen' % (shown,))


class SmallScreenPlaces(PlaceReport, Road):
    screen_size = (800, 600)

    def test_a_window_larger_than_the_work_area_opens_inside_it(self):
        self.started()
        self.menu('Edit/Xzilon FIT')
        windows = wait_for(lambda: self.placed('window'), WAIT, 'Edit Fit Policies did not open')
        window = windows[-1]
        self.assertEqual(window['title'], 'Edit Fit Policies')
        self.assertTrue(self.in_shell(window), 'the work area %s lies outside the shell %s' % (
            window['area'], self.screen.geometry(self.shell())))
        self.assertTrue(window['inside'], 'the window at %s, the work area %s' % (window['rect'], window['area']))
        self.assertTrue(self.on_screen(window['rect']), 'the window at %s' % (window['rect'],))


if __name__ == '__main__':
    road.run(__name__)
