"""The dealer selection at start, by keys, with two dealers; refused while
a contract window holds its table, the refusal box closed by Enter and Esc
typed at once after it cancels the selection, wherever its focus was; and
a new dealer typed into "Add A Dealer"."""
import road
from exit_road import TIRE_ROW
from focus_report import FocusReport
from road import Road, SELECTION, SHELL, DEALER_1_BATCH

SEARCH = 'Search Window'


class DealerSelection(Road):
    start_rows = {}  # empty contract tables: the selection opens at start

    def open_list(self, key):
        self.started(SELECTION)
        # On the focused default button Search, held as a person may hold
        # it: the key-up comes once the list is open.
        self.person.press(key, hold=0.3)
        self.screen.wait_window(SEARCH)

    def test_enter_on_search_then_the_second_dealer_by_keys(self):
        self.open_list('enter')
        self.person.keys('down', 'enter')
        self.screen.wait_gone(SEARCH)
        self.screen.wait_active(SELECTION)
        self.person.press('enter')  # the search leaves the focus on Accept
        self.screen.wait_window(SHELL + 'RIVERSIDE MOTORS')

    def test_space_on_search_then_enter_takes_the_first(self):
        self.open_list('space')
        self.person.press('enter')
        self.screen.wait_active(SELECTION)
        self.person.press('space')
        self.screen.wait_window(SHELL + 'ACME AUTO')

    def test_escape_leaves_the_list_and_then_cancels_the_selection(self):
        self.open_list('enter')
        self.person.press('esc')
        self.screen.wait_gone(SEARCH)
        self.screen.wait_active(SELECTION)
        self.person.press('esc')
        self.screen.wait_gone(SELECTION)
        self.screen.wait_window(SHELL + 'NO DEALER SELECTED')


class RefusedWhileATableIsInUse(FocusReport, Road):
    start_rows = dict(DEALER_1_BATCH, **{'TIRE.DBF': [TIRE_ROW]})

    def esc_at_once_after_the_enter_that_closes_the_refusal(self, control):
        """`control`: where the clerk left the focus in the selection
        before clicking Accept."""
        self.start_with('Edit/Tire and Wheel Protection')  # holds the tire table
        self.menu('Edit/Select Dealer for Session')
        self.screen.wait_window(SELECTION)
        self.person.press('enter', hold=0.3)  # on Search, the default button
        self.screen.wait_window(SEARCH)
        self.person.keys('down', 'enter')
        self.screen.wait_gone(SEARCH)
        self.screen.wait_active(SELECTION)
        self.tab_to(control)
        self.person.click(*self.accept())
        self.box_seen('Information')  # "The dealer was not changed, because ... TIRE ..."
        self.person.ahead('enter', 'esc')
        self.screen.wait_gone(SELECTION)
        self.screen.wait_active(SHELL + 'NO DEALER SELECTED')
        self.assertEqual([r['NAME'] for r in self.rows('TIRE.DBF')], [TIRE_ROW['NAME']])

    def accept(self):
        """The middle of Accept on the screen: 73 to 127 of the selection's
        200 dialog units across, 8 to 22 of its 61 down."""
        x, y, width, height = self.screen.geometry(self.screen.find(SELECTION))
        return x + width * 100 // 200, y + height * 15 // 61


for _field, _control in (('dealer_field', 'MNAME'), ('search', 'PBSEARCH')):
    setattr(RefusedWhileATableIsInUse, 'test_esc_after_the_refusal_from_the_%s' % _field,
            lambda self, control=_control: self.esc_at_once_after_the_enter_that_closes_the_refusal(control))


class NewDealer(Road):
    def test_a_new_dealer_typed_with_enter_through_to_accept(self):
        self.started()
        self.menu('New Dealer')
        typed = ['CAPITOL CARS', '77 STATE ST', 'ALBANY NY 12207', '5185550177', 'C300', 'CC003']
        self.fields(*typed)
        self.person.press('enter')  # on Accept
        rows = self.wait_rows('Name.dbf', 3)
        self.assertEqual(
            {k: rows[2][k] for k in ('ID_NO', 'NAME', 'ADDRESS', 'CSZ', 'PHONE', 'CNA', 'ETCH_ID')},
            dict(ID_NO=3, NAME='CAPITOL CARS', ADDRESS='77 STATE ST', CSZ='ALBANY NY 12207', PHONE='518-555-0177',
                 CNA='C300', ETCH_ID='CC003'))
        self.assertEqual(self.rows('ID_NUM.dbf')[0]['IDNO'], 3)


if __name__ == '__main__':
    road.run(__name__)
