"""An edit window's cell corrected by keys: the tire contracts' browse, the
name cell typed over and left with Enter, the window closed with Ctrl+F4;
the row holds the correction and nothing else changed. And two tire
windows open at once: the name corrected in the second, the clerk back in
the first (Ctrl+Tab) types the term of the same row, and it is written."""
from deadline import wait_for
import road
from exit_road import TIRE_ROW
from road import Road, DEALER_1_BATCH
from screen import WAIT


class EditWindow(Road):
    start_rows = dict(DEALER_1_BATCH, **{'TIRE.DBF': [TIRE_ROW]})

    def test_a_name_cell_corrected_by_keys(self):
        empty = self.start_with('Edit/Tire and Wheel Protection')
        self.person.keys(*NAME_CELL)
        self.person.type('NEW NAME')
        self.person.press('enter')
        self.person.press('ctrl+F4')
        self.wait_work_area(True, empty, 'Ctrl+F4 left the edit window open')
        rows = self.rows('TIRE.DBF')
        self.assertEqual(rows, [dict(TIRE_ROW, NAME='NEW NAME')])


    def test_a_cell_typed_in_one_window_after_a_correction_in_another(self):
        empty = self.start_with('Edit/Tire and Wheel Protection')
        first = self.still_work_area()
        self.open_child('Edit/Tire and Wheel Protection', first)
        self.person.keys(*NAME_CELL)
        self.person.type('NEW NAME')
        self.person.press('enter')
        wait_for(lambda: self.rows('TIRE.DBF')[0]['NAME'] == 'NEW NAME', WAIT, 'the name was not written')
        self.person.press('ctrl+tab')  # back to the first window, on its first cell
        # Three cells on: the term there; in the second window, standing on
        # the name, it would be the amount.
        self.person.keys('right', 'right', 'right')
        self.person.type('24')
        self.person.press('enter')
        wait_for(lambda: self.rows('TIRE.DBF')[0]['TERM'] == 24, WAIT,
                 lambda: 'the term was not written: %s; popups: %s' % (self.rows('TIRE.DBF'),
                                                                       self.screen.popup_titles()))
        self.assertEqual(self.rows('TIRE.DBF'), [dict(TIRE_ROW, NAME='NEW NAME', TERM=24)])
        self.person.press('ctrl+F4')
        self.person.press('ctrl+F4')
        self.wait_work_area(True, empty, 'Ctrl+F4 left an edit window open')


# From the first cell (the window opens on it) to the name cell.
NAME_CELL = ['right']

if __name__ == '__main__':
    road.run(__name__)
