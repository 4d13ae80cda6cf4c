"""Add windows filled by keys alone, Enter after each field and Enter on
Accept, each row read back from its table exactly as typed; and a click
into a number field that already shows a number, then typing."""
import datetime

import road
from road import Road

# (menu item, typed values in the order Enter moves, table, the row's fields
# in the same order, and what each must hold)
ADD_WINDOWS = [
    ('New Etch Policy -New AFI', ['01/15/2006', 'JONES', 'EC100', '123456', '5', '25.00'], 'ETCH.DBF',
     dict(APP_DTE=datetime.date(2006, 1, 15), LNAME='JONES', ETCH_CDE='EC100', VIN='123456', TERM=5,
          AMT_DUE=25.0, DLR_ID=1, ETCH_ID='AC001', E_STATUS='A')),
    ('New Tire and Wheel Protection', ['02/28/2006', "O'NEIL & SONS", '4711', '36', '199.99'], 'TIRE.DBF',
     dict(APP_DTE=datetime.date(2006, 2, 28), NAME="O'NEIL & SONS", POL_NO=4711, TERM=36, AMT_DUE=199.99,
          DLR_ID=1)),
    ('New Credit Life/Contracts', ['SMITH-JONES', 'CL-2006/1', '123.45', '0.55'], 'Zarvo.dbf',
     dict(NAME='SMITH-JONES', POL_NO='CL-2006/1', CLPREM=123.45, AHPREM=0.55, DLR_ID=1)),
]


class AddWindows(Road):
    def test_each_kind_filled_by_keys_through_to_accept(self):
        self.started()
        empty = self.still_work_area()
        for item, typed, table, expected in ADD_WINDOWS:
            self.open_child(item, empty)
            self.fields(*typed)
            self.person.press('enter')  # on Accept
            row = self.wait_rows(table, 1)[0]
            self.assertEqual({k: row[k] for k in expected}, expected, item)
            self.person.press('ctrl+F4')
            self.wait_work_area(True, empty, '"%s" stays open' % item)

    def test_a_click_into_the_amount_kept_from_the_last_contract_then_typing(self):
        self.start_with('New Etch Policy -New AFI')
        self.fields('01/15/2006', 'JONES', 'EC100', '123456', '5', '25.00')
        self.person.press('enter')
        self.wait_rows('ETCH.DBF', 1)
        # Date, term and amount stay for the next contract; the focus is
        # back on the date.
        self.fields('', 'SMITH', 'EC101', '654321', '')
        self.person.click(*self.etch_amount())
        self.person.type('30.50')
        self.person.keys('enter', 'enter')  # to Accept, and Accept
        second = self.wait_rows('ETCH.DBF', 2)[1]
        self.assertEqual((second['LNAME'], second['TERM'], second['AMT_DUE']), ('SMITH', 5, 30.5))

    def etch_amount(self):
        """The middle of the etch add window's amount field on the screen:
        the window opens at the top left of the work area."""
        x, y, _, _ = self.screen.geometry(self.shell())
        return x + AMOUNT_IN_WORK_AREA[0], y + AMOUNT_IN_WORK_AREA[1]


AMOUNT_IN_WORK_AREA = (348, 181)


if __name__ == '__main__':
    road.run(__name__)
