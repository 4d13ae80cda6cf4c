"""What the clerk meets on a real desktop and the offscreen tests did not
show: a wrong date refused without a word. (Message boxes, each as wide as
its title and showing its whole text: message_boxes_road.)"""
import datetime

import road
from deadline import wait_for
from road import Road
from screen import WAIT


class WrongDate(Road):
    MESSAGE = '13/45/2006 is not a date. Type it as MM/DD/YYYY.'

    def test_a_wrong_date_and_enter_is_said_where_typed_and_the_clerk_stays(self):
        self.start_with('New Etch Policy -New AFI')  # the focus is on the date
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
