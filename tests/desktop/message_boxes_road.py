"""Every message box the roads raise, each shown whole on a real desktop:
the program reports each box once it is up (QGUI_BOX_REPORT): the
rectangle its text is drawn in against the room the text needs at that
width, and whether its text and buttons lie inside it and it inside the
screen. The box on the screen is the size the program reports, as wide as
its title needs, and with the window manager's frame inside the screen.
The report runtime's boxes are the program's boxes and report likewise."""
import datetime
import glob
import os

import dbf
import dbfread

import road
from box_report import BoxReport
from deadline import wait_for
from edit_window_road import NAME_CELL
from exit_road import ETCH_ROW, TIRE_ROW
from road import Road, DEALER_1_BATCH
from screen import WAIT

NEW_DEALER = ['CAPITOL CARS', '77 STATE ST', 'ALBANY NY 12207', '5185550177', 'C300', 'CC003']


class BoxRoad(BoxReport, Road):
    def program_env(self):
        self.answered = 0  # the boxes of the report answered so far
        return super().program_env()

    def box(self, title, text, answer='enter'):
        """Waits for the box, checks that it shows its whole text and title,
        and answers it once the clerk has read it."""
        window = self.box_seen(title)
        seen = self.answered
        box = wait_for(lambda: self.box_reports()[seen:] and self.box_reports()[seen], WAIT,
                       'the box "%s" reported nothing' % title)
        self.answered += 1
        with self.subTest(box=text):
            self.assertEqual((box['title'], box['text']), (title, text))
            (shown_w, shown_h), (needed_w, needed_h) = box['shown'], box['needed']
            self.assertTrue(needed_w <= shown_w and needed_h <= shown_h,
                            '"%s" needs %dx%d, shown in %dx%d' % (text, needed_w, needed_h, shown_w, shown_h))
            self.assertFalse(box['scrolls'], 'the text scrolls')
            self.assertTrue(box['inside'], 'text or buttons outside the box, or the box outside the screen')
            x, y, width, height = self.screen.geometry(window)
            self.assertEqual([width, height], box['size'], 'the window manager sized the box otherwise')
            left, right, top, bottom = self.screen.frame_extents(window)
            screen_width, screen_height = self.screen_size
            self.assertTrue(0 <= x - left and x + width + right <= screen_width and 0 <= y - top and
                            y + height + bottom <= screen_height,
                            'the box %dx%d at %d,%d runs off the screen' % (width, height, x, y))
            # The title in the title bar's bold face (at most 8 pixels a
            # letter) beside the bar's icon and up to three buttons.
            self.assertGreaterEqual(width, 8 * len(title) + 4 * top, title)
        self.person.press(answer)
        self.screen.wait_gone(title)


class MessageBoxes(BoxRoad):
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [ETCH_ROW]})

    def test_the_error_boxes_of_two_add_windows_and_the_dealer_added_box(self):
        empty = self.start_with('New Tire and Wheel Protection')
        self.fields('02/28/2006', '', '4711', '36', '199.99')  # no customer name
        self.person.press('enter')  # on Accept
        self.box('Error', 'Customer Name needs to be filled in!')
        self.person.press('ctrl+F4')
        self.wait_work_area(True, empty, 'the tire add window stays open')
        self.menu('New Dealer')
        self.fields('', *NEW_DEALER[1:])
        self.person.press('enter')  # on Accept
        self.box('Error', 'Dealer Name needs to be filled in!')
        self.fields(NEW_DEALER[0], *[''] * 5)  # back in the name, then on through the others
        self.person.press('enter')  # on Accept
        self.box('Information', 'Dealer: CAPITOL CARS successfully added')

    def test_the_transfer_file_box_of_afi_etch(self):
        self.started()
        self.menu('Reports/AFI Etch')
        today = datetime.date.today()
        self.box('Information', 'AC001_%d%d%d transfer file created' % (today.month, today.day, today.year))

    def test_the_import_box_and_the_exit_questions(self):
        csv = os.path.join(self.data, 'in.csv')
        with open(csv, 'w') as f:
            f.write('01/02/06,SMITH,10.00\n')
        self.start_with('Tools/Report (TP)')
        self.person.press('enter')  # on Select File
        self.screen.wait_window('Open')
        self.person.type(csv)
        self.person.press('enter')
        self.box('Information', 'Yes')
        self.assertEqual([(r['NAME'], r['AMOUNT']) for r in self.rows('RFILE.DBF')], [('SMITH', '10.00')])
        self.menu('Exit')
        self.box('Select Yes or No', 'Are you sure you want to exit?')  # Yes the default
        self.box(' Select No or Yes', 'Do you Want to Clear all Tables?')  # No the default
        self.assertEqual(self.program.wait_end(30), 0)


class LongText(BoxRoad):
    # An etch account that cannot name a file: the box says why at length.
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [dict(ETCH_ROW, ETCH_ID='AB:12')]})

    def test_a_long_text_wraps(self):
        self.started()
        self.menu('Reports/AFI Etch')
        self.box('Information', 'No transfer file was created, because the Etch account "AB:12" holds the '
                 'character :, which a file name cannot hold.')


class ReportNotPrinted(BoxRoad):
    # The data folder under a long folder name, on a small screen, with no
    # print service: the report runtime's box names the report's PDF, its
    # path one long word, and shows all of it.
    start_rows = dict(DEALER_1_BATCH, **{'ETCH.DBF': [ETCH_ROW]})
    screen_size = (800, 600)
    data_parent = ('Dealership' * 15)[:150]

    def program_env(self):
        env = super().program_env()
        # A socket where nothing listens, whatever print service the
        # machine has.
        env['CUPS_SERVER'] = os.path.join(self.home, 'no-print-service.sock')
        return env

    def test_the_runtimes_box_for_a_report_not_printed(self):
        self.started()
        self.menu('Reports/AFI Etch')
        today = datetime.date.today()
        self.box('Information', 'AC001_%d%d%d transfer file created' % (today.month, today.day, today.year))
        reports = os.path.join(os.path.realpath(self.data), 'reports')
        pdf = wait_for(lambda: glob.glob(os.path.join(reports, '01 AFI Etch *.pdf')), WAIT * 3,
                       lambda: 'no AFI Etch report in %s' % reports)
        self.assertEqual(len(pdf), 1, pdf)
        self.box('Report not printed', 'The report was not printed: the print service is not running.\n\n'
                 'It is saved in ' + pdf[0])
        self.assertTrue(self.program.running())


class RowDeletedElsewhere(BoxRoad):
    # The tire contract open in its edit window while another workstation
    # marks it deleted: the clerk's correction is refused with a box that
    # says why, and the row stays as the other workstation left it.
    start_rows = dict(DEALER_1_BATCH, **{'TIRE.DBF': [TIRE_ROW]})

    def test_a_cell_typed_into_a_row_deleted_elsewhere(self):
        self.start_with('Edit/Tire and Wheel Protection')
        tire = os.path.join(self.data, 'TIRE.DBF')
        table = dbf.Table(tire, codepage='cp1252')
        table.open(dbf.READ_WRITE)
        try:
            dbf.delete(table[0])
        finally:
            table.close()
        self.person.keys(*NAME_CELL)
        self.person.type('NEW NAME')
        self.person.press('enter')
        self.box('Error', 'This row was changed or deleted elsewhere after the list showed it, so your entry '
                 'was not saved. The list now shows the rows as they are saved.')
        deleted = dbfread.DBF(tire, encoding='cp1252').deleted
        self.assertEqual([r['NAME'] for r in deleted], ['OLD NAME'])
        self.assertEqual(self.rows('TIRE.DBF'), [])


if __name__ == '__main__':
    road.run(__name__)
