"""Reports > "AFI Etch" with one etch contract: the transfer file is made
and said in an "Information" box, and the report runtime leaves the
report's PDF file in reports/ of the data folder.

A print service for the program (and the report runtime it starts) is
given to the layer in its environment (CUPS_SERVER and the like pass
through, see program.py). Where the runtime then asks about the printer in
a box of its own, DESKTOP_PRINTER_BOX names that box's title and the road
answers it with Enter once the PDF is there."""
import datetime
import glob
import os

import datafolder
import road
from deadline import wait_for
from exit_road import ETCH_ROW
from road import Road, DEALER_1_BATCH
from screen import WAIT

PRINTER_BOX = os.environ.get('DESKTOP_PRINTER_BOX', '')


class AfiEtch(Road):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [ETCH_ROW]})

    def test_the_transfer_file_and_the_report_are_made(self):
        self.started()
        self.menu('Reports/AFI Etch')
        today = datetime.date.today()
        stem = 'AC001_%d%d%d' % (today.month, today.day, today.year)
        self.screen.wait_window('Information')  # stem + " transfer file created"
        self.person.press('enter')
        self.screen.wait_gone('Information')
        transfer = os.path.join(self.data, stem + '.dbf')
        self.assertTrue(os.path.exists(transfer), transfer)
        self.assertEqual([r["LNAME"] for r in datafolder.read(self.data, stem + ".dbf")], ["JONES"])
        reports = os.path.join(self.data, 'reports')
        pdf = wait_for(lambda: glob.glob(os.path.join(reports, '01 AFI Etch *.pdf')), WAIT * 3,
                       lambda: 'no AFI Etch report in %s: %s' % (reports, os.listdir(self.data)))
        with open(pdf[0], 'rb') as f:
            self.assertEqual(f.read(5), b'%PDF-')
        if PRINTER_BOX:
            self.screen.wait_window(PRINTER_BOX)
            self.person.press('enter')
            self.screen.wait_gone(PRINTER_BOX)


if __name__ == '__main__':
    road.run(__name__)
