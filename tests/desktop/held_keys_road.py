"""Keys held past the display's auto-repeat delay (set by the road: 500 ms,
then 30 a second), as a person holds them: a held Enter acts once, where it
was pressed; its repeats and its release do nothing at the window it
opened or moved to. Keys typed into a field keep their repeat; a held Tab
walks through the fields. A key stroke typed ahead while the program is
busy acts once. The program reports each control that gets the focus
(QGUI_FOCUS_REPORT). Keys held as the focus comes and goes, at a slow
repeat and with Alt: focus_keys_road.py."""
import time

import road
from deadline import wait_for
from exit_road import ETCH_ROW
from focus_report import FocusReport
from road import Road, DEALER_1_BATCH, SELECTION, SHELL
from screen import WAIT

SEARCH = 'Search Window'
REPEAT = (500, 30)   # delay in ms, repeats a second
LONG_HOLD = 1.5      # about 30 repeats
SETTLE = 1.0         # what a held key would still do shows within this


class HeldKeys(FocusReport, Road):
    repeat = REPEAT

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.session.repeat_rate(*cls.repeat)

    def settled_focus(self):
        time.sleep(SETTLE)
        return self.focus()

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



class TabHeldInAnAddWindow(HeldKeys):
    def test_tab_held_walks_the_fields_and_shift_tab_held_walks_back(self):
        self.start_with('New Etch Policy -New AFI')
        self.wait_focus('MAPP_DTE')
        seen = len(self.focus())
        self.person.press('tab', hold=1.2)
        walked = self.settled_focus()[seen:]
        self.assertGreater(len(walked), 4, 'Tab held 1.2 s from the date moved the focus through %s' % walked)
        self.assertEqual(walked[:3], ['MLNAME', 'METCH_CDE', 'MVIN'])
        seen += len(walked)
        self.person.press('shift+tab', hold=1.2)
        back = self.settled_focus()[seen:]
        self.assertGreater(len(back), 4, 'Shift+Tab held 1.2 s moved the focus through %s' % back)
        self.assertEqual(back[:3], walked[-2:-5:-1], 'Shift+Tab walks back the way Tab came')
        # Round and round the fields and buttons, never onto the window itself.
        self.assertNotIn('ADDETCH', walked + back)


# Etch contracts in the edit window's order, the first shown at the start.
ETCH_ROWS = [dict(ETCH_ROW, LNAME=name, VIN='10000%d' % n) for n, name in enumerate(['ADAMS', 'BAKER', 'CLARK',
                                                                                       'DAVIS'])]
BUSY_PRESS_MS = 800


class TypedAheadWhileBusy(HeldKeys):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': ETCH_ROWS})

    def program_env(self):
        return dict(super().program_env(), QGUI_BUSY_PRESS_MS=str(BUSY_PRESS_MS))

    def test_space_tapped_twice_on_next_while_busy_moves_on_two_rows(self):
        self.start_with('Edit/Etch Policy -New AFI')
        self.tab_to('PBGOTONEXT')
        # The first tap's press keeps the program busy; the second press is
        # down when the program comes to the first tap's release.
        self.person.press('space', hold=0.1)
        self.person.press('space', hold=BUSY_PRESS_MS / 1000 + 0.4)
        self.tab_to('PBEDIT')
        self.person.press('space')
        self.wait_focus('MAPP_DTE')
        self.tab_to('MLNAME')
        self.person.type('EDITED')
        self.tab_to('PBACCEPT')
        self.person.press('space')
        names = wait_for(lambda: [r['LNAME'] for r in self.rows('ETCH.DBF') if r['LNAME'] == 'EDITED'] and
                         [r['LNAME'] for r in self.rows('ETCH.DBF')], WAIT, 'the edit was not saved')
        self.assertEqual(names, ['ADAMS', 'BAKER', 'EDITED', 'DAVIS'], 'Next clicked once')


if __name__ == '__main__':
    road.run(__name__)
