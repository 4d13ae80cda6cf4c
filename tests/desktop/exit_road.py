"""Leaving the program by its menu: Yes to "Are you sure you want to exit?"
and Yes to "Do you Want to Clear all Tables?" empties every contract table
and keeps the dealers."""
import datetime

import road
from road import Road, DEALER_1_BATCH

ETCH_ROW = dict(DLR_ID=1, ETCH_ID='AC001', APP_DTE=datetime.date(2006, 1, 15), LNAME='JONES', VIN='123456',
                ETCH_CDE='EC100', E_STATUS='A', AMT_DUE=25.0, TERM=5)
TIRE_ROW = dict(DLR_ID=1, APP_DTE=datetime.date(2006, 2, 1), NAME='OLD NAME', POL_NO=77, TERM=12, AMT_DUE=50.0)
CONTRACT_TABLES = ['ETCH.DBF', 'TIRE.DBF', 'Dent.dbf', 'Zarvo.dbf', 'Gap.dbf', 'PAINT.DBF']


class Exit(Road):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [ETCH_ROW], 'TIRE.DBF': [TIRE_ROW]})

    def test_yes_to_clear_all_tables_empties_the_contract_tables(self):
        self.started()
        self.menu('Exit')
        self.box_seen('Select Yes or No')  # "Are you sure you want to exit?", Yes the default
        self.person.press('enter')
        self.box_seen(' Select No or Yes')  # "Do you Want to Clear all Tables?", No the default
        self.person.keys('shift+Tab', 'enter')
        self.assertEqual(self.program.wait_end(30), 0)
        self.assertEqual({t: len(self.rows(t)) for t in CONTRACT_TABLES}, {t: 0 for t in CONTRACT_TABLES})
        self.assertEqual(len(self.rows('Name.dbf')), 2)


if __name__ == '__main__':
    road.run(__name__)
