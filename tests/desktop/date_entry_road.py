"""Dates typed by keys into the etch windows, under the display's key
repeat of the held keys' roads: in Add Etch a blank before the date, Space
tapped twice on Accept and the next date typed at once, stray keys in the
date, and a three-digit year that is refused with its tip; in the etch edit
window a new date typed right after Edit, the first time and after an
Accept. Each row read back from ETCH.DBF holds the date typed."""
import datetime

import road
from deadline import wait_for
from exit_road import ETCH_ROW
from held_keys_road import HeldKeys
from road import DEALER_1_BATCH
from screen import WAIT

# The etch contract after its date, Enter after each field: name, code,
# VIN, term, amount; the last Enter reaches Accept.
CONTRACT = ['JONES', 'EC100', '123456', '5', '25.00']
TIP = '03/07/200 is not a date. Type it as MM/DD/YYYY.'


class AddEtchDates(HeldKeys):
    def stored_dates(self, count):
        return [row['APP_DTE'] for row in self.wait_rows('ETCH.DBF', count)]

    def test_a_blank_before_the_date_then_accept_tapped_twice_and_the_next_date(self):
        self.start_with('New Etch Policy -New AFI')
        self.wait_focus('MAPP_DTE')
        self.fields(' 03/07/2006', *CONTRACT)
        self.wait_focus('PBACCEPT')
        # The first tap saves and puts the focus on the date; the second
        # lands there.
        self.person.keys('space', 'space')
        self.wait_rows('ETCH.DBF', 1)
        self.fields('04/11/2006', 'SMITH', 'EC101', '654321', '', '')  # term and amount kept
        self.wait_focus('PBACCEPT')
        self.person.press('space')
        self.assertEqual(self.stored_dates(2), [datetime.date(2006, 3, 7), datetime.date(2006, 4, 11)])

    def test_stray_keys_and_a_three_digit_year(self):
        self.start_with('New Etch Policy -New AFI')
        self.wait_focus('MAPP_DTE')
        # A year with a digit short is refused where it was typed, and the
        # focus stays; the date typed over it is stored.
        self.person.type('03/07/200')
        self.person.press('enter')
        wait_for(lambda: TIP in self.screen.popup_titles(), WAIT,
                 lambda: 'no tip under the date: %s' % self.screen.popup_titles())
        self.wait_focus('MAPP_DTE')
        # A letter and a fifth year digit are refused; "-" and "." separate.
        self.fields('x03-07.20066', *CONTRACT)
        self.person.press('space')
        self.assertEqual(self.stored_dates(1), [datetime.date(2006, 3, 7)])


class EditEtchDates(HeldKeys):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [dict(ETCH_ROW, APP_DTE=datetime.date(2006, 8, 28))]})

    def test_a_new_date_typed_right_after_edit(self):
        self.start_with('Edit/Etch Policy -New AFI')
        # The second Edit comes after an Accept that put the focus on the
        # read-only date.
        for typed, date in (('05/14/2006', datetime.date(2006, 5, 14)), (' 6/1/06', datetime.date(2006, 6, 1))):
            self.tab_to('PBEDIT')
            self.person.press('space')
            self.wait_focus('MAPP_DTE')
            self.person.type(typed)
            self.tab_to('PBACCEPT')
            self.person.press('space')
            wait_for(lambda: self.rows('ETCH.DBF')[0]['APP_DTE'] == date, WAIT,
                     lambda: 'the date stored is %s' % self.rows('ETCH.DBF')[0]['APP_DTE'])
            self.wait_focus('MAPP_DTE')


if __name__ == '__main__':
    road.run(__name__)
