"""Keys held past the display's auto-repeat delay (set by the road: 500 ms,
then 30 a second), as a person holds them: a held Enter acts once, where it
was pressed; its repeats and its release do nothing at the window it
opened or moved to. Keys typed into a field keep their repeat."""
import time

import road
from road import Road, SELECTION, SHELL

SEARCH = 'Search Window'
REPEAT = (500, 30)   # delay in ms, repeats a second
LONG_HOLD = 1.5      # about 30 repeats
SETTLE = 1.0         # what a held key would still do shows within this


class HeldKeys(Road):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.session.repeat_rate(*REPEAT)

    def settled_titles(self):
        time.sleep(SETTLE)
        return self.screen.titles()

    def hold_enter_on_search(self):
        self.person.press('enter', hold=LONG_HOLD)
        return self.settled_titles()

    def list_open(self, titles):
        """The held Enter opened the search list and chose nothing there."""
        self.assertIn(SEARCH, titles, 'the held Enter chose in the list')
        self.screen.wait_window(SEARCH)


class HeldAtTheStartSelection(HeldKeys):
    start_rows = {}  # empty contract tables: the selection opens at start

    def test_enter_held_on_search_then_the_second_dealer_by_keys(self):
        self.started(SELECTION)
        self.list_open(self.hold_enter_on_search())
        self.person.keys('down', 'enter')
        self.screen.wait_gone(SEARCH)
        self.screen.wait_active(SELECTION)
        self.person.press('enter')  # on Accept, where the focus is
        self.screen.wait_window(SHELL + 'RIVERSIDE MOTORS')


class HeldFromTheMenu(HeldKeys):
    start_rows = dict(road.DEALER_1_BATCH, **{'TIRE.DBF': [dict(DLR_ID=1, NAME='KEPT', POL_NO=7, TERM=36,
                                                                 AMT_DUE=99.0)]})

    def test_enter_held_on_search_empties_no_table(self):
        shell = self.started()
        self.menu('Edit/Select Dealer for Session')
        self.screen.wait_window(SELECTION)
        titles = self.hold_enter_on_search()
        self.assert_batch_kept()
        self.list_open(titles)
        self.person.press('esc')
        self.screen.wait_gone(SEARCH)
        self.screen.wait_active(SELECTION)
        self.person.press('esc')
        self.screen.wait_gone(SELECTION)
        self.screen.wait_active(self.screen.title(shell))
        self.assert_batch_kept()

    def assert_batch_kept(self):
        self.assertEqual([r['NAME'] for r in self.rows('Dent.dbf')], ['SEED ROW'], 'a contract table was emptied')
        self.assertEqual([r['NAME'] for r in self.rows('TIRE.DBF')], ['KEPT'], 'a contract table was emptied')


class HeldInAnAddWindow(HeldKeys):
    def test_enter_held_on_accept_saves_one_contract(self):
        self.start_with('New Etch Policy -New AFI')
        self.fields('01/15/2006', 'JONES', 'EC100', '123456', '5', '25.00')
        before = self.screen.titles()
        self.person.press('enter', hold=LONG_HOLD)  # on Accept
        self.wait_rows('ETCH.DBF', 1)
        self.assertEqual(self.settled_titles(), before)
        self.assertEqual([r['LNAME'] for r in self.rows('ETCH.DBF')], ['JONES'])
        # As after one Enter: the focus is back on the date, which stays
        # with the term and the amount for the next contract.
        self.fields('', 'SMITH', 'EC101', '654321', '', '')
        self.person.press('enter')  # on Accept
        second = self.wait_rows('ETCH.DBF', 2)[1]
        self.assertEqual((second['LNAME'], second['ETCH_CDE'], second['VIN'], second['TERM']),
                         ('SMITH', 'EC101', '654321', 5))

    def test_backspace_and_a_letter_held_in_a_field_repeat(self):
        self.start_with('New Dealer')
        typed = 'ABCDEFGHIJKLMNOPABCDEFGHIJKLMNOP'
        self.person.type(typed)
        self.person.press('backspace', hold=1.0)
        self.person.press('z', hold=1.0)  # the name field shows capitals
        self.person.press('enter')
        self.fields('77 STATE ST', 'ALBANY NY 12207', '5185550177', 'C300', 'CC003')
        self.person.press('enter')  # on Accept
        name = self.wait_rows('Name.dbf', 3)[2]['NAME']
        kept = name.rstrip('Z')
        self.assertTrue(typed.startswith(kept), name)
        self.assertGreater(len(typed) - len(kept), 5, 'Backspace held 1 s took %r' % name)
        self.assertGreater(len(name) - len(kept), 5, 'z held 1 s typed %r' % name)


if __name__ == '__main__':
    road.run(__name__)
