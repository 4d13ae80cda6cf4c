"""Keys held as the keyboard focus comes to the program and goes, at a
repeat slower than its delay, and with Alt: another program's window over
the program (a key let go there is pressed anew in the program at once;
Enter held there while it closes does nothing in the program); Enter held
at a repeat of 250 ms, then once a second, acts once; Alt+Down and Alt+Page
Down held in a grid move once."""
import time

import road
from deadline import wait_for
from exit_road import TIRE_ROW
from held_keys_road import HeldKeys, LONG_HOLD
from road import DEALER_1_BATCH, SHELL
from screen import WAIT


class HeldAcrossPrograms(HeldKeys):
    """Keys held while another program's window comes up over the program
    or goes again."""
    OTHER = 'Another Program'

    def shell_has_the_keyboard(self):
        self.screen.wait_window(SHELL + self.dealers[0][1])

    def test_enter_let_go_in_another_program_then_pressed_again_acts(self):
        self.start_with('New Etch Policy -New AFI')
        self.person.type('01/15/2006')
        self.person.down('enter')  # on to the name
        self.wait_focus('MLNAME')
        other = self.session.other_program(self.OTHER)
        self.person.up('enter')  # its release goes to the other program
        other.close()
        self.shell_has_the_keyboard()
        self.person.press('enter')  # soon after the first: a stroke of its own
        self.wait_focus('METCH_CDE')
        self.assertEqual(self.settled_focus()[-1], 'METCH_CDE')

    def test_enter_held_on_another_programs_window_that_closes_presses_nothing(self):
        self.start_with('New Etch Policy -New AFI')
        self.fields('01/15/2006', 'JONES', 'EC100', '123456', '5', '25.00')  # the focus on Accept
        before = self.screen.titles()
        other = self.session.other_program(self.OTHER)
        self.person.down('enter')
        time.sleep(0.1)
        other.close()  # as a box closes on Enter
        self.shell_has_the_keyboard()
        time.sleep(LONG_HOLD)  # Enter repeats into the program
        self.person.up('enter')
        self.assertEqual(self.settled_titles(), before)
        self.assertEqual(self.rows('ETCH.DBF'), [], 'the held Enter pressed Accept')
        self.person.press('enter')  # a stroke of its own on Accept saves
        self.wait_rows('ETCH.DBF', 1)


class HeldAtASlowRepeat(HeldKeys):
    repeat = (250, 1)  # a repeat interval longer than the delay

    def test_enter_held_through_slow_repeats_acts_once(self):
        self.start_with('New Etch Policy -New AFI')
        self.person.type('01/15/2006')
        seen = len(self.focus())
        self.person.press('enter', hold=3.5)  # four repeats
        self.assertEqual(self.settled_focus()[seen:], ['MLNAME'])


# Tire contracts in the edit window's grid, its first row current at the start.
TIRE_ROWS = [dict(TIRE_ROW, NAME='ROW %03d' % n, POL_NO=100 + n) for n in range(150)]


class AltHeldInAGrid(HeldKeys):
    start_rows = dict(DEALER_1_BATCH, **{'TIRE.DBF': TIRE_ROWS})

    def mark(self, name):
        """Types the name into the current row's name cell."""
        self.person.press('right')
        self.person.type(name)
        self.person.press('enter')
        wait_for(lambda: name in self.names(), WAIT, '%s was not written' % name)
        self.person.press('ctrl+home')

    def names(self):
        return [r['NAME'] for r in self.rows('TIRE.DBF')]

    def test_alt_down_and_alt_page_down_held_move_once(self):
        self.start_with('Edit/Tire and Wheel Protection')
        self.person.press('alt+down', hold=LONG_HOLD)
        self.mark('DOWN')
        self.assertEqual(self.names().index('DOWN'), 1, 'Alt+Down held moved more than a row')
        self.person.press('alt+pagedown')
        self.mark('PAGE')
        page = self.names().index('PAGE')
        self.assertGreater(page, 2)
        self.person.press('alt+pagedown', hold=LONG_HOLD)
        self.mark('HELD')
        self.assertEqual(self.names().index('HELD'), page, 'Alt+Page Down held moved more than a page')


if __name__ == '__main__':
    road.run(__name__)
