"""Keys typed ahead of the boxes they open, at 15 ms a key: each goes, in
the order typed, to the control that has the focus when the program takes
it, however busy the program was. Space on Accept while the program is
busy on the press: the VIN box takes the Enter, the VIN field the VIN.
Space on Delete while busy: the question takes the "y". Alt+F4 (the
window manager's close key) and then a "y" and an "n" at once, at 15 ms a
key, the two answers sent in one batch, and all three in one batch: the
exit question takes the "y", the next question ("Clear all Tables?") the
"n"; the program ends and the tables keep their rows. Each road runs several times, the same answer every run."""
import datetime

import road
from deadline import wait_for
from exit_road import ETCH_ROW
from focus_report import FocusReport
from road import Road, DEALER_1_BATCH
from screen import WAIT
import typed_ahead_road

DELETE_QUESTION = ' Select No or Yes'  # No the default


# (The module, not its classes: its roads run in their own file.)
class SpaceOnAcceptWhileBusy(typed_ahead_road.BoxOpeningWhileBusy):
    push = 'space'


ETCH_ROWS = [dict(ETCH_ROW, ETCH_ID='AC00%d' % n, LNAME='NAME%d' % n, VIN='VIN%d' % n,
                  APP_DTE=datetime.date(2006, 1, n)) for n in range(1, 5)]


class DeleteQuestionWhileBusy(FocusReport, Road):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': ETCH_ROWS})

    def program_env(self):
        return dict(super().program_env(), QGUI_BUSY_PRESS_MS=str(typed_ahead_road.BUSY_PRESS_MS))

    def space_on_delete_then_y(self):
        self.start_with('Edit/Etch Policy -New AFI')
        self.tab_to('PBDELETE')
        self.person.ahead('space', 'y')
        wait_for(lambda: len(self.rows('ETCH.DBF')) == len(ETCH_ROWS) - 1, WAIT,
                 lambda: 'not deleted; windows: %s' % self.screen.titles())
        self.screen.wait_gone(DELETE_QUESTION)
        # The clerk goes on from where the question left the focus.
        self.tab_to('PBDELETE')
        self.person.ahead('space', 'y')
        wait_for(lambda: len(self.rows('ETCH.DBF')) == len(ETCH_ROWS) - 2, WAIT,
                 lambda: 'the second not deleted; windows: %s' % self.screen.titles())


for _n in range(3):
    setattr(DeleteQuestionWhileBusy, 'test_space_on_delete_then_y_run_%d' % (_n + 1),
            lambda self: self.space_on_delete_then_y())


class ExitAnsweredAhead(Road):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': ETCH_ROWS[:1]})

    def exit_typed_ahead(self, send):
        self.started()
        send(self.person)
        self.assertEqual(self.program.wait_end(WAIT), 0, 'the program stays open; windows: %s' % self.screen.titles())
        self.assertEqual(len(self.rows('ETCH.DBF')), 1, 'the tables were cleared')


def _at_pace(person):
    person.ahead('alt+F4', 'y', 'n')


def _answers_in_one_batch(person):
    person.ahead('alt+F4')
    person.together('y', 'n')


def _all_in_one_batch(person):
    person.together('alt+F4', 'y', 'n')


for _n in range(2):
    for _send in (_at_pace, _answers_in_one_batch, _all_in_one_batch):
        setattr(ExitAnsweredAhead, 'test_alt_f4_y_n%s_run_%d' % (_send.__name__, _n + 1),
                lambda self, send=_send: self.exit_typed_ahead(send))

if __name__ == '__main__':
    road.run(__name__)
