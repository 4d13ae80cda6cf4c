"""Each kind of child window closed by its key: a data window (in the
shell's work area) by Ctrl+F4, a data dialog (a window of its own) by Esc.
A data window is closed when the work area looks as it did before it
opened; a data dialog when its title is gone. Nothing is stored."""
import road
from road import Road


class CloseKeys(Road):
    # (menu item, typed before closing: fields then Enter, or None)
    DATA_WINDOWS = [
        ('New Dealer', None),
        ('New Etch Policy -New AFI', None),
        # after a save: date, last name, etch code, VIN, term, amount, Accept
        ('New Etch Policy -New AFI', ['01/15/2006', 'JONES', 'EC100', '123456', '5', '25.00', '']),
        ('New Credit Life/Cancellations', None),
        ('Edit/Tire and Wheel Protection', None),
    ]
    DATA_DIALOGS = [('New Xzilon Policy', 'Add Paint Policies'), ('Edit/Xzilon Policies', 'Edit Paint Policies')]

    def test_ctrl_f4_closes_each_data_window(self):
        self.started()
        empty = self.still_work_area()
        # One after the other: a window left open would hide the next one.
        for item, typed in self.DATA_WINDOWS:
            self.open_child(item, empty)
            if typed:
                self.fields(*typed)
                self.wait_rows('ETCH.DBF', 1)
            self.person.press('ctrl+F4')
            self.wait_work_area(True, empty, 'Ctrl+F4 left "%s" open' % item)
        self.assertEqual(len(self.rows('ETCH.DBF')), 1)
        self.assertEqual(len(self.rows('Name.dbf')), 2)

    def test_esc_closes_each_data_dialog(self):
        shell = self.started()
        for item, title in self.DATA_DIALOGS:
            self.menu(item)
            self.screen.wait_window(title)
            self.person.press('esc')
            self.screen.wait_gone(title)
            self.screen.wait_active(self.screen.title(shell))
        self.assertEqual(self.rows('PAINT.DBF'), [])


if __name__ == '__main__':
    road.run(__name__)
