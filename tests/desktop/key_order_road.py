"""Every key, plain or composed, goes in the order typed to the control
that has the focus when the program takes it, at 15 ms a key, the program
busy on each push button's press (700 ms), in the credit life add window:
  - A name typed on at once after Space on Accept, then Alt+F4 (the window
    manager's close key) and more letters: the letters typed before Alt+F4
    go to the name field the save sends the focus to; those typed after it
    go to the exit question that Alt+F4 opens, which drops them.
  - A dead key (the display's layout us(intl), set for these roads): a
    name typed on after Space on Accept with "a", dead acute, "e", "b"
    gets "aéb", in that order; typed on at once after Accept with the name
    empty, the box drops all of it and the window under it gets nothing."""
import subprocess

from Xlib import display as xdisplay

import road
from box_report import BoxReport
import box_slips_road as slips
from person import Person
from road import Road
from typed_ahead_boxes_road import EXIT_QUESTION

BUSY_PRESS_MS = 700
CONTRACT = slips.CONTRACTS[0]


class CreditLifeWhileBusy(BoxReport, Road):
    def program_env(self):
        return dict(super().program_env(), QGUI_BUSY_PRESS_MS=str(BUSY_PRESS_MS))

    def stored_names(self, count):
        return [r['NAME'] for r in self.wait_rows('Zarvo.dbf', count)]

    def finish_contract(self):
        """The name ends where the focus is; the rest of the contract, and
        Enter on Accept."""
        self.person.press('enter')
        self.fields(*CONTRACT[1:])
        self.person.press('enter')


class ManagerKeyWhileBusy(CreditLifeWhileBusy):
    def test_keys_before_alt_f4_stay_in_the_form_and_those_after_it_go_to_no_box(self):
        self.start_with(slips.CREDIT_LIFE)
        self.fields(*CONTRACT)
        self.person.ahead('space', *'AB', 'alt+F4', *'CD')  # on Accept
        self.assert_box_unanswered(EXIT_QUESTION[0], [EXIT_QUESTION[1]], {'Zarvo.dbf': 1})
        self.box_seen(EXIT_QUESTION[0])
        self.person.press('n')
        self.screen.wait_gone(EXIT_QUESTION[0])
        self.person.type('LE')
        self.finish_contract()
        self.assertEqual(self.stored_names(2), [CONTRACT[0], 'ABLE'])


class DeadKey(CreditLifeWhileBusy):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        subprocess.run(['setxkbmap', '-display', cls.session.name, 'us', '-variant', 'intl'], check=True, timeout=20)
        # A connection of its own, which reads the keyboard as it is now.
        cls.typist = xdisplay.Display(cls.session.name)
        cls.person = Person(cls.typist)

    @classmethod
    def tearDownClass(cls):
        cls.typist.close()
        super().tearDownClass()

    def test_a_composed_letter_typed_on_after_accept_goes_in_order(self):
        self.start_with(slips.CREDIT_LIFE)
        self.fields(*CONTRACT)
        self.person.ahead('space', 'a', 'dead_acute', 'e', 'b')  # on Accept
        self.finish_contract()
        self.assertEqual([name.upper() for name in self.stored_names(2)], [CONTRACT[0], 'AÉB'])

    def test_a_composed_letter_typed_on_through_a_box_reaches_no_window(self):
        self.start_with(slips.CREDIT_LIFE)
        self.fields('', *CONTRACT[1:])  # the name forgotten
        self.person.ahead('space', 'a', 'dead_acute', 'e', 'b')  # on Accept
        self.assert_box_unanswered(slips.NAME_MISSING[0], [slips.NAME_MISSING[1]], {'Zarvo.dbf': 0})
        self.box_seen(slips.NAME_MISSING[0])
        self.person.press('enter')
        self.screen.wait_gone(slips.NAME_MISSING[0])
        self.person.type(CONTRACT[0])
        self.finish_contract()
        self.assertEqual(self.stored_names(1), [CONTRACT[0]])


if __name__ == '__main__':
    road.run(__name__)
