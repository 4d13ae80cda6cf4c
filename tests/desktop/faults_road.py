"""What the clerk meets on a real desktop and the offscreen tests did not
show: a message box narrower than its title, and a wrong date refused
without a word."""
import datetime
import os

import road
from deadline import wait_for
from road import Road
from screen import WAIT


class InformationBox(Road):
    def test_the_box_after_report_tp_shows_its_whole_title(self):
        csv = os.path.join(self.data, 'in.csv')
        with open(csv, 'w') as f:
            f.write('01/02/06,SMITH,10.00\n')
        self.started()
        empty = self.still_work_area()
        self.menu('Tools/Report (TP)')
        self.wait_work_area(False, empty, '"Import File" did not open')
        self.person.press('enter')  # on Select File
        self.screen.wait_window('Open')
        self.person.type(csv)
        self.person.press('enter')
        box = self.screen.wait_window('Information')
        _, _, width, _ = self.screen.geometry(box)
        title_bar = self.screen.frame_extents(box)[2]
        # "Information" in the title bar's bold face (at most 8 pixels a
        # letter at this size) beside the bar's icon and up to three buttons.
        self.assertGreaterEqual(width, 8 * len('Information') + 4 * title_bar)
        self.person.press('enter')
        self.screen.wait_gone('Information')
        self.assertEqual([(r['NAME'], r['AMOUNT']) for r in self.rows('RFILE.DBF')], [('SMITH', '10.00')])


class WrongDate(Road):
    MESSAGE = '13/45/2006 is not a date. Type it as MM/DD/YYYY.'

    def test_a_wrong_date_and_enter_is_said_where_typed_and_the_clerk_stays(self):
        self.started()
        empty = self.still_work_area()
        self.menu('New Etch Policy -New AFI')  # the focus is on the date
        self.wait_work_area(False, empty, '"Add Etch Contracts" did not open')
        self.fields('13/45/2006')
        wait_for(lambda: self.MESSAGE in self.screen.popup_titles(), WAIT,
                 lambda: 'no message under the date; popups: %s' % self.screen.popup_titles())
        # Still in the date field, its text selected: the next keys replace it.
        self.fields('01/15/2006', 'JONES', 'EC100', '123456', '5', '25.00')
        self.person.press('enter')  # on Accept
        row = self.wait_rows('ETCH.DBF', 1)[0]
        self.assertEqual((row['APP_DTE'], row['LNAME']), (datetime.date(2006, 1, 15), 'JONES'))
        self.assertNotIn(self.MESSAGE, self.screen.popup_titles())


if __name__ == '__main__':
    road.run(__name__)
