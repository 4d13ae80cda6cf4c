"""Strokes typed ahead of the program, one every 15 ms, faster than it
shows what they open or close: none is lost, and each goes, in order, to
whatever has the focus when the program takes it. The error box an Accept
opens takes the Enter typed for it, the field the box sends the focus to
takes the letters typed after that; the add window a menu key opens takes
the fields typed after the menu key. Every contract is read back from its
table as typed; each sequence runs several times, so that a race shows,
also with the program busy on each push button's press
(QGUI_BUSY_PRESS_MS). The program reports each box once it is up
(QGUI_BOX_REPORT): one box a round, the etch window's VIN box."""
import datetime
import json
import os

import road
from deadline import wait_for
from road import Road
from screen import WAIT

ADD_ETCH = 'New Etch Policy -New AFI'
VIN_BOX = 'You must enter an VIN Number'
BUSY_PRESS_MS = 300
# (last name, etch code, VIN) of each round's contract
CONTRACTS = [('ADAMS', 'EC101', 'A1B2C3'), ('BAKER', 'EC102', 'D4E5F6'), ('CLARK', 'EC103', 'G7H8J9'),
             ('DAVIS', 'EC104', 'K1L2M3'), ('EVANS', 'EC105', 'N4P5R6'), ('FROST', 'EC106', 'S7T8U9')]
DATE, TERM, AMOUNT = '01/15/2006', '5', '25.00'


class TypedAhead(Road):
    def program_env(self):
        self.box_report = os.path.join(self.data, 'boxes.jsonl')
        return {'QGUI_BOX_REPORT': self.box_report}

    def boxes(self):
        try:
            with open(self.box_report, encoding='utf-8') as f:
                return [json.loads(line)['text'] for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def assert_contracts(self, rounds):
        """The etch table holds each round's contract as typed, in order."""
        rows = self.wait_rows('ETCH.DBF', rounds)
        self.assertEqual([(r['LNAME'], r['ETCH_CDE'], r['VIN'], r['APP_DTE'], r['TERM'], r['AMT_DUE'])
                          for r in rows],
                         [(name, code, vin, datetime.date(2006, 1, 15), int(TERM), float(AMOUNT))
                          for name, code, vin in CONTRACTS[:rounds]])


class BoxOpeningUnderTypedAhead(TypedAhead):
    push = 'enter'  # the key that pushes Accept, which has the focus

    def test_the_vin_typed_ahead_through_its_box_is_saved_each_round(self):
        self.start_with(ADD_ETCH)
        for n, (name, code, vin) in enumerate(CONTRACTS):
            # All but the VIN, then on to Accept; date, term and amount stay
            # from the last contract.
            self.fields(*((DATE, name, code, '', TERM, AMOUNT) if n == 0 else ('', name, code, '', '', '')))
            # Accept, Enter on the box's OK, the VIN in the field the box
            # sent the focus to, and on through term and amount to Accept.
            self.person.ahead(self.push, 'enter', *vin, 'enter', 'enter', 'enter', 'enter')
            self.assert_contracts(n + 1)
            self.screen.wait_gone('Error')
        self.assertEqual(self.boxes(), [VIN_BOX] * len(CONTRACTS))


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
