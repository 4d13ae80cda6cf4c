"""Strokes typed ahead of the program, one every 15 ms, faster than it
shows what they open or close: none is lost, and each goes, in order, to
whatever has the focus when the program takes it; but a box takes only
keys typed after the clerk saw it. The add window a menu key opens takes
the fields typed after the menu key. The error box an Accept opens drops
the Enter and the VIN typed on at once, as if it were not coming; read,
it takes the Enter, and the field it sends the focus to the VIN typed at
once after that. Every contract is read back from its table as typed;
each sequence runs several times, so that a race shows, also with the
program busy on each push button's press (QGUI_BUSY_PRESS_MS). The
program reports each box once it is up (QGUI_BOX_REPORT): one box a
round, the etch window's VIN box."""
import datetime

import road
from box_report import BoxReport
from road import Road

ADD_ETCH = 'New Etch Policy -New AFI'
VIN_BOX = 'You must enter an VIN Number'
BUSY_PRESS_MS = 300
# (last name, etch code, VIN) of each round's contract
CONTRACTS = [('ADAMS', 'EC101', 'A1B2C3'), ('BAKER', 'EC102', 'D4E5F6'), ('CLARK', 'EC103', 'G7H8J9'),
             ('DAVIS', 'EC104', 'K1L2M3'), ('EVANS', 'EC105', 'N4P5R6'), ('FROST', 'EC106', 'S7T8U9')]
DATE, TERM, AMOUNT = '01/15/2006', '5', '25.00'


class TypedAhead(BoxReport, Road):
    def assert_contracts(self, rounds):
        """The etch table holds each round's contract as typed, in order."""
        rows = self.wait_rows('ETCH.DBF', rounds)
        self.assertEqual([(r['LNAME'], r['ETCH_CDE'], r['VIN'], r['APP_DTE'], r['TERM'], r['AMT_DUE'])
                          for r in rows],
                         [(name, code, vin, datetime.date(2006, 1, 15), int(TERM), float(AMOUNT))
                          for name, code, vin in CONTRACTS[:rounds]])


class BoxOpeningUnderTypedAhead(TypedAhead):
    push = 'enter'  # the key that pushes Accept, which has the focus
    rounds = 3

    def test_keys_typed_on_through_the_vin_box_are_dropped_and_the_vin_after_it_saved(self):
        self.start_with(ADD_ETCH)
        for n, (name, code, vin) in enumerate(CONTRACTS[:self.rounds]):
            # All but the VIN, then on to Accept; date, term and amount stay
            # from the last contract.
            self.fields(*((DATE, name, code, '', TERM, AMOUNT) if n == 0 else ('', name, code, '', '', '')))
            # Accept, and at once Enter for the box's OK, the VIN for the
            # field the box sends the focus to, and on to Accept: the box
            # takes none of it, nor does the window under it.
            on_at_once = ['enter', *vin, 'enter', 'enter', 'enter', 'enter']
            self.person.ahead(self.push, *on_at_once)
            self.assert_box_unanswered('Error', [VIN_BOX] * (n + 1), {'ETCH.DBF': n})
            # Read, the box takes the Enter; the keys typed at once after
            # it go where it sent the focus.
            self.box_seen('Error')
            self.person.ahead(*on_at_once)
            self.assert_contracts(n + 1)
            self.screen.wait_gone('Error')
        self.assertEqual(self.boxes(), [VIN_BOX] * self.rounds)


class BoxOpeningWhileBusy(BoxOpeningUnderTypedAhead):
    def program_env(self):
        return dict(super().program_env(), QGUI_BUSY_PRESS_MS=str(BUSY_PRESS_MS))


class WindowOpeningUnderTypedAhead(TypedAhead):
    def test_menu_key_then_the_fields_typed_ahead_each_round(self):
        self.started()
        empty = self.still_work_area()
        for n, (name, code, vin) in enumerate(CONTRACTS):
            # The add window by its menu item (the File menu's first), every
            # field and Accept; Ctrl+F4 closes the window.
            strokes = ['alt+f', 'enter']
            for value in (DATE, name, code, vin, TERM, AMOUNT):
                strokes += [*value, 'enter']
            self.person.ahead(*strokes, 'enter', 'ctrl+F4')
            self.assert_contracts(n + 1)
            self.wait_work_area(True, empty, 'the add window stays open')
        self.assertEqual(self.boxes(), [])


if __name__ == '__main__':
    road.run(__name__)
