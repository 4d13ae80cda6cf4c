"""Keys typed on at once, at 15 ms a key, through the opening of the boxes
they meet: a box takes only the keys typed after the clerk saw it; the
keys typed before are dropped: they answer no box and reach no window
under it. Read, the box takes its answer, however busy the program was.
Space on Accept while the program is busy on the press: the VIN box
drops the Enter and the VIN. Space on Delete while busy and a "y": the
question drops the "y", and deletes on a "y" typed after it was read.
Alt+F4 (the window manager's close key) and then a "y" and an "n", at
15 ms a key, the two answers sent in one batch, and all three in one
batch: the exit question drops them and the program stays; read, the
exit question takes a "y", the next question ("Clear all Tables?") an
"n"; the program ends and the tables keep their rows. The slips a clerk
typing heads-down makes into such boxes: box_slips_road.py."""
import datetime

import road
from box_report import BoxReport
from exit_road import ETCH_ROW
from focus_report import FocusReport
from road import Road, DEALER_1_BATCH
from screen import WAIT
import typed_ahead_road

EXIT_QUESTION = ('Select Yes or No', 'Are you sure you want to exit?')  # Yes the default
CLEAR_QUESTION = (' Select No or Yes', 'Do you Want to Clear all Tables?')  # No the default
DELETE_QUESTION = (' Select No or Yes', 'This will delete This Contract. Do you want to continue?')  # No the default


# (The module, not its classes: its roads run in their own file.)
class SpaceOnAcceptWhileBusy(typed_ahead_road.BoxOpeningWhileBusy):
    push = 'space'


ETCH_ROWS = [dict(ETCH_ROW, ETCH_ID='AC00%d' % n, LNAME='NAME%d' % n, VIN='VIN%d' % n,
                  APP_DTE=datetime.date(2006, 1, n)) for n in range(1, 5)]


class DeleteQuestion(FocusReport, BoxReport, Road):
    """The etch edit window over four contracts, the program busy on each
    push button's press."""
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': ETCH_ROWS})

    def program_env(self):
        return dict(super().program_env(), QGUI_BUSY_PRESS_MS=str(typed_ahead_road.BUSY_PRESS_MS))

    def delete_with_keys_on(self, *on_at_once):
        """Space on Delete and the keys typed on at once, each time the
        focus is on Delete: the question takes none of them, and deletes on
        a "y" typed once it was read, twice."""
        self.start_with('Edit/Etch Policy -New AFI')
        for deleted in (1, 2):
            # The second time from where the question left the focus.
            self.tab_to('PBDELETE')
            self.person.ahead('space', *on_at_once)
            self.assert_box_unanswered(DELETE_QUESTION[0], [DELETE_QUESTION[1]] * deleted,
                                       {'ETCH.DBF': len(ETCH_ROWS) - deleted + 1})
            self.box_seen(DELETE_QUESTION[0])
            self.person.press('y')
            self.wait_rows('ETCH.DBF', len(ETCH_ROWS) - deleted)
            self.screen.wait_gone(DELETE_QUESTION[0])


class DeleteQuestionWhileBusy(DeleteQuestion):
    def test_space_on_delete_and_a_y_at_once(self):
        self.delete_with_keys_on('y')


class ExitQuestion(BoxReport, Road):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': ETCH_ROWS[:1]})
    kept = {'ETCH.DBF': 1, 'Dent.dbf': 1}  # rows of each table at the start

    def exit_with_keys_on(self, send):
        """The clerk's keys, from Alt+F4 on (`send`): the exit question
        takes none of them; read, it takes a "y", and the next question,
        read, an "n": the program ends and keeps every row."""
        self.started()
        send(self.person)
        self.assert_box_unanswered(EXIT_QUESTION[0], [EXIT_QUESTION[1]], self.kept)
        self.box_seen(EXIT_QUESTION[0])
        self.person.press('y')
        self.box_seen(CLEAR_QUESTION[0])
        self.person.press('n')
        self.assertEqual(self.program.wait_end(WAIT), 0, 'the program stays open; windows: %s' %
                         self.screen.titles())
        self.assertEqual(self.boxes(), [EXIT_QUESTION[1], CLEAR_QUESTION[1]])
        self.assertEqual({table: len(self.rows(table)) for table in self.kept}, self.kept, 'the tables were cleared')


class ExitAnsweredAhead(ExitQuestion):
    pass


def _at_pace(person):
    person.ahead('alt+F4', 'y', 'n')


def _answers_in_one_batch(person):
    person.ahead('alt+F4')
    person.together('y', 'n')


def _all_in_one_batch(person):
    person.together('alt+F4', 'y', 'n')


for _send in (_at_pace, _answers_in_one_batch, _all_in_one_batch):
    setattr(ExitAnsweredAhead, 'test_alt_f4_y_n%s' % _send.__name__,
            lambda self, send=_send: self.exit_with_keys_on(send))

if __name__ == '__main__':
    road.run(__name__)
