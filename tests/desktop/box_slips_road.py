"""The slips of a clerk typing heads-down from the paper, at 15 ms a key,
into a box the clerk did not see coming: the box drops the keys typed on,
so that nothing the clerk did not mean is done, and answers only once
read.
  - Alt+F4 with the shell active (meant: Ctrl+F4), then Alt+E and the next
    etch contract, a Y in its name: the exit question drops all of it (its
    default Yes never takes the Enter after the date, nor "Clear all
    Tables?" the Y); read, it ends the program as ever.
  - Space on Delete in the etch edit window, the program busy on the
    press (meant: Edit), then Tab and a name with a blank and a Y: the
    question keeps its No (neither Tab nor the blank reach it); read, a
    "y" deletes.
  - Enter on Accept of the credit life add window with the name empty,
    and the next contract typed on: the box drops it all, none of it is
    stored; read, Enter closes it and the contract typed then is stored
    as typed, and the next one typed on at once after it."""
import road
import typed_ahead_boxes_road as boxes
from box_report import BoxReport
from road import Road


def contract(*values):
    """The strokes of a contract typed field by field: each field's text
    selected first (Ctrl+A), then typed, and Enter on to the next."""
    return [stroke for value in values for stroke in ('ctrl+a', *value, 'enter')]


class AltF4ForCtrlF4(boxes.ExitQuestion):
    def test_alt_f4_then_alt_e_and_an_etch_contract_typed_on(self):
        self.exit_with_keys_on(lambda person: person.ahead(
            'alt+F4', 'alt+e', *contract('01/16/2006', 'YOUNG CD', 'EC107', 'Y7Y8Y9', '5', '25.00')))


class SpaceOnDeleteForEdit(boxes.DeleteQuestion):
    def test_space_on_delete_then_tab_and_a_name_typed_on(self):
        self.delete_with_keys_on('tab', *'YOUNG EY')


CREDIT_LIFE = 'New Credit Life/Contracts'
NAME_MISSING = ('Error', 'Customer Name needs to be filled in!')
# (name, policy number, CL premium, AH premium) in the order Enter moves
CONTRACTS = [('DAVIS DO', 'CL-101', '120.00', '0.00'), ('JONES DV', 'CL-102', '80.50', '9.25'),
             ('HALL DH', 'CL-103', '44.00', '1.00')]


class AcceptWithTheNameEmpty(BoxReport, Road):
    def test_the_next_contract_typed_on_through_the_name_box(self):
        self.start_with(CREDIT_LIFE)
        name, *rest = CONTRACTS[0]
        self.fields('', *rest)  # the name forgotten
        self.person.ahead('enter', *contract(*CONTRACTS[1]), 'enter')  # Accept, the next contract, Accept
        self.assert_box_unanswered(NAME_MISSING[0], [NAME_MISSING[1]], {'Zarvo.dbf': 0})
        # Read, Enter closes it; the name goes where it sent the focus,
        # and Enter on through the fields kept to Accept.
        self.box_seen(NAME_MISSING[0])
        self.person.press('enter')
        self.screen.wait_gone(NAME_MISSING[0])
        self.fields(name, '', '', '')
        self.person.press('enter')
        self.assert_stored(1)
        # The window goes on as before: the next two typed on at once.
        self.person.ahead(*contract(*CONTRACTS[1]), 'enter', *contract(*CONTRACTS[2]), 'enter')
        self.assert_stored(3)
        self.assertEqual(self.boxes(), [NAME_MISSING[1]])

    def assert_stored(self, count):
        rows = self.wait_rows('Zarvo.dbf', count)
        self.assertEqual([(r['NAME'], r['POL_NO'], r['CLPREM'], r['AHPREM']) for r in rows],
                         [(n, p, float(cl), float(ah)) for n, p, cl, ah in CONTRACTS[:count]])


if __name__ == '__main__':
    road.run(__name__)
