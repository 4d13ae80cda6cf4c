"""The program's report of each control that gets the keyboard focus
(QGUI_FOCUS_REPORT), read by a road, and Tab pressed until a control has
the focus. A mixin of roads: class X(FocusReport, Road)."""
import os

from deadline import wait_for
from screen import WAIT


class FocusReport:
    def program_env(self):
        self.focus_report = os.path.join(self.data, 'focus.txt')
        return dict(super().program_env(), QGUI_FOCUS_REPORT=self.focus_report)

    def focus(self):
        """The controls that got the focus so far, in turn."""
        try:
            with open(self.focus_report, encoding='utf-8') as f:
                return f.read().split()
        except FileNotFoundError:
            return []

    def wait_focus(self, name):
        wait_for(lambda: self.focus()[-1:] == [name], WAIT, lambda: 'the focus is not on %s: %s' % (
            name, self.focus()[-3:]))

    def tab_to(self, name):
        """Tab, one stroke at a time, until the control has the focus."""
        for _ in range(30):
            if self.focus()[-1:] == [name]:
                return
            seen = len(self.focus())
            self.person.press('tab')
            wait_for(lambda: len(self.focus()) > seen, WAIT, 'Tab moved the focus nowhere')
        self.fail('Tab never reached %s: %s' % (name, self.focus()))
