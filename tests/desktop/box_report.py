"""The program's report of each message box once it is up
(QGUI_BOX_REPORT), read by a road; and the check that keys typed ahead of
a box left it unanswered. A mixin of roads: class X(BoxReport, Road)."""
import json
import os
import time

from deadline import wait_for
from screen import WAIT

SETTLE = 1.0  # seconds: what keys typed ahead of a box would do shows within this


class BoxReport:
    def program_env(self):
        self.box_report = os.path.join(self.data, 'boxes.jsonl')
        return dict(super().program_env(), QGUI_BOX_REPORT=self.box_report)

    def box_reports(self):
        """Each box shown so far, in turn: its title, text, and how it lay."""
        try:
            with open(self.box_report, encoding='utf-8') as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def boxes(self):
        """The texts of the boxes shown so far."""
        return [box['text'] for box in self.box_reports()]

    def assert_box_unanswered(self, title, shown, rows):
        """Keys were typed on at once through the opening of a box: once
        the box is up and those keys had time to act, each table holds as
        many rows as before (`rows`: table -> count), no other box came
        (`shown`: the texts of every box so far, this one last), and this
        one is still there, answered by none of them."""
        wait_for(lambda: len(self.boxes()) >= len(shown), WAIT,
                 lambda: 'no box "%s"; windows: %s' % (shown[-1], self.screen.titles()))
        time.sleep(SETTLE)
        held = {table: self.rows(table) for table in rows}
        self.assertEqual({table: len(r) for table, r in held.items()}, rows, 'the keys typed on changed rows: %s' % held)
        self.assertEqual(self.boxes(), shown, 'the boxes shown')
        self.assertTrue(self.program.running(), 'the program ended')
        self.assertIsNotNone(self.screen.find(title), 'the box "%s" was answered; windows: %s' % (
            title, self.screen.titles()))
