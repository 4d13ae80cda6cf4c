"""Reports > "AFI Etch" with one etch contract: the transfer file is made
and said in an "Information" box, the report runtime keeps the report's PDF
file in reports/ of the data folder and hands it to the print service's
default printer, here a print service of the road's own
(tests/support/private-cups) whose one queue copies each job into a
folder."""
import datetime
import glob
import os
import subprocess

import datafolder
import road
from deadline import wait_for
from exit_road import ETCH_ROW
from road import Road, DEALER_1_BATCH
from screen import WAIT

PRIVATE_CUPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support', 'private-cups')


class AfiEtch(Road):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [ETCH_ROW]})

    def program_env(self):
        out = subprocess.run([PRIVATE_CUPS, 'start', '--owner', str(os.getpid())], capture_output=True, text=True,
                             timeout=60, check=True).stdout
        service = dict(line.split('=', 1) for line in out.split() if '=' in line)
        self.addCleanup(subprocess.run, [PRIVATE_CUPS, 'stop', service['CUPS_FOLDER']], timeout=60)
        self.printed = service['PRINT_OUTPUT']
        return {'CUPS_SERVER': service['CUPS_SERVER']}

    def test_the_transfer_file_and_the_report_are_made_and_printed(self):
        self.started()
        self.menu('Reports/AFI Etch')
        today = datetime.date.today()
        stem = 'AC001_%d%d%d' % (today.month, today.day, today.year)
        self.box_seen('Information')  # stem + " transfer file created"
        self.person.press('enter')
        self.screen.wait_gone('Information')
        transfer = os.path.join(self.data, stem + '.dbf')
        self.assertTrue(os.path.exists(transfer), transfer)
        self.assertEqual([r["LNAME"] for r in datafolder.read(self.data, stem + ".dbf")], ["JONES"])
        reports = os.path.join(self.data, 'reports')
        pdf = wait_for(lambda: glob.glob(os.path.join(reports, '01 AFI Etch *.pdf')), WAIT * 3,
                       lambda: 'no AFI Etch report in %s: %s' % (reports, os.listdir(self.data)))
        job = wait_for(lambda: glob.glob(os.path.join(self.printed, 'job-*')), WAIT * 3,
                       lambda: 'no job reached the printer; program output:\n' + self.program.output())
        self.assertEqual(len(job), 1, job)
        with open(pdf[0], 'rb') as record, open(job[0], 'rb') as printed:
            self.assertEqual(record.read(), printed.read())


if __name__ == '__main__':
    road.run(__name__)
