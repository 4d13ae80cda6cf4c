"""An edit window's cell corrected by keys: the tire contracts' browse, the
name cell typed over and left with Enter, the window closed with Ctrl+F4;
the row holds the correction and nothing else changed."""
import road
from exit_road import TIRE_ROW
from road import Road, DEALER_1_BATCH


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


# From the first cell (the window opens on it) to the name cell.
NAME_CELL = ['right']

if __name__ == '__main__':
    road.run(__name__)
