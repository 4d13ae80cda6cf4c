"""Two edit windows of one kind open at once, A (opened first) and B, on
the same saved row: the clerk saves a change in B, goes back to A (by
Ctrl+Tab, or by a click on A's title) and saves a change of another field
there; the row holds both, so A showed B's change when the clerk came
back. The etch edit window (a form: Edit, a field typed over, Accept) and
the tire edit window (a grid: a cell typed over). And the clerk in the
middle of an edit in A while B saves: A keeps what the clerk typed, and
its Accept saves it over B's change."""
import road
from deadline import wait_for
from exit_road import ETCH_ROW, TIRE_ROW
from focus_report import FocusReport
from road import Road, DEALER_1_BATCH
from screen import WAIT

# A's title bar, from the top left of the shell's client area: the first
# child window opens at the top left of the work area, under the menu bar;
# left of the title text, right of the window's icon.
FIRST_TITLE = (100, 30)


def etch_edit(field, text):
    """In the etch edit window: Edit, the field typed over, Accept."""
    def clerk(r):
        r.tab_to('PBEDIT')
        r.person.press('space')
        r.wait_focus('MAPP_DTE')
        r.tab_to(field)
        r.person.type(text)  # Tab selected what the field showed
        r.tab_to('PBACCEPT')
        r.person.press('space')
    return clerk


def tire_cell(rights, text):
    """In the tire edit window's grid: from its first cell `rights` cells
    on, typed over and left with Enter."""
    def clerk(r):
        r.person.keys(*['right'] * rights)
        r.person.type(text)
        r.person.press('enter')
    return clerk


# (menu item, table, the clerk in B and what B's save changes, the clerk in
# A and what A's save changes)
KINDS = {
    'etch': ('Edit/Etch Policy -New AFI', 'ETCH.DBF', etch_edit('MLNAME', 'CHANGED'), dict(LNAME='CHANGED'),
             etch_edit('MAMT_DUE', '150.00'), dict(AMT_DUE=150.0)),
    'tire': ('Edit/Tire and Wheel Protection', 'TIRE.DBF', tire_cell(1, 'NEW NAME'), dict(NAME='NEW NAME'),
             tire_cell(3, '24'), dict(TERM=24)),
}


def ctrl_tab(r):
    r.person.press('ctrl+tab')


def click_first_title(r):
    x, y, _, _ = r.screen.geometry(r.shell())
    r.person.click(x + FIRST_TITLE[0], y + FIRST_TITLE[1])


ROADS = [('etch', ctrl_tab), ('etch', click_first_title), ('tire', click_first_title)]


class TwoWindows(FocusReport, Road):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [ETCH_ROW], 'TIRE.DBF': [TIRE_ROW]})

    def two_windows(self, kind, back_to_a):
        item, table, in_b, b_changes, in_a, a_changes = KINDS[kind]
        before = self.rows(table)[0]
        empty = self.start_with(item)
        self.open_child(item, self.still_work_area())
        in_b(self)
        saved = dict(before, **b_changes)
        wait_for(lambda: self.rows(table) == [saved], WAIT, lambda: 'B did not save: %s' % self.rows(table))
        seen = len(self.focus())
        back_to_a(self)
        wait_for(lambda: len(self.focus()) > seen, WAIT, 'the focus stayed in B')
        in_a(self)
        both = dict(saved, **a_changes)
        wait_for(lambda: self.rows(table) == [both], WAIT, lambda: 'A did not save over B: %s; popups: %s' % (
            self.rows(table), self.screen.popup_titles()))
        self.person.press('ctrl+F4')
        self.person.press('ctrl+F4')
        self.wait_work_area(True, empty, 'Ctrl+F4 left an edit window open')


    def switch(self):
        """Ctrl+Tab, to the other edit window, and the focus there."""
        seen = len(self.focus())
        ctrl_tab(self)
        wait_for(lambda: len(self.focus()) > seen, WAIT, 'Ctrl+Tab moved the focus nowhere')

    def test_etch_typing_in_a_while_b_saves(self):
        item, table = KINDS['etch'][:2]
        before = self.rows(table)[0]
        empty = self.start_with(item)
        self.open_child(item, self.still_work_area())
        self.switch()  # to A: Edit, the last name typed and left by Tab
        self.tab_to('PBEDIT')
        self.person.press('space')
        self.wait_focus('MAPP_DTE')
        self.tab_to('MLNAME')
        self.person.type('TYPEDA')
        seen = len(self.focus())
        self.person.press('tab')
        wait_for(lambda: len(self.focus()) > seen, WAIT, 'Tab did not leave the last name')
        self.switch()  # to B: a new amount saved
        etch_edit('MAMT_DUE', '22.22')(self)
        saved = dict(before, AMT_DUE=22.22)
        wait_for(lambda: self.rows(table) == [saved], WAIT, lambda: 'B did not save: %s' % self.rows(table))
        self.switch()  # back to A: Accept
        self.tab_to('PBACCEPT')
        self.person.press('space')
        both = dict(saved, LNAME='TYPEDA')
        wait_for(lambda: self.rows(table) == [both], WAIT, lambda: 'A did not save over B: %s; popups: %s' % (
            self.rows(table), self.screen.popup_titles()))
        self.person.press('ctrl+F4')
        self.person.press('ctrl+F4')
        self.wait_work_area(True, empty, 'Ctrl+F4 left an edit window open')


def _road(kind, back_to_a):
    return lambda self: self.two_windows(kind, back_to_a)


for _kind, _switch in ROADS:
    setattr(TwoWindows, 'test_%s_%s' % (_kind, _switch.__name__), _road(_kind, _switch))

if __name__ == '__main__':
    road.run(__name__)
