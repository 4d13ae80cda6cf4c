"""Writes a table with python3-dbf (fields in another order than the etch
table's, and one more) and the expectation of what it holds."""
import datetime
import sys

import dbf

import dbf_expect

SPEC = 'EXTRA C(4); TERM N(1,0); AMT_DUE N(8,2); LNAME C(25); APP_DTE D; COMM_PD L; DLR_ID N(5,0)'
ROWS = [
    (False, ('X', 3, 12.5, 'Jos\xe9 M\xfcller', datetime.date(2024, 2, 29), True, 7)),
    (True, ('DEL', 1, 99999.99, 'DELETED ROW', datetime.date(1999, 12, 31), False, 99999)),
    (False, ('', 0, -3.25, '\u20ac quotes "\' , tabs', datetime.date(2000, 1, 1), False, 0)),
    (False, ('ZZZZ', 9, 0, 'A' * 25, datetime.date(2038, 1, 19), True, 12345)),
]


def main(path, expected):
    table = dbf.Table(path, SPEC, codepage='cp1252', dbf_type='db3')
    table.open(dbf.READ_WRITE)
    for _, values in ROWS:
        table.append(values)
    for i, (deleted, _) in enumerate(ROWS):
        if deleted:
            dbf.delete(table[i])
    table.close()
    fields = [(part.split()[0], part.split()[1][0]) for part in SPEC.split(';')]
    rows = []
    for deleted, values in ROWS:
        shown = []
        for (name, kind), value in zip(fields, values):
            if kind == 'C':
                shown.append(dbf_expect.text_to_hex(value))
            elif kind == 'N':
                decimals = 2 if name == 'AMT_DUE' else 0
                shown.append('%.*f' % (decimals, value))
            elif kind == 'D':
                shown.append(value.strftime('%Y%m%d'))
            else:
                shown.append('T' if value else 'F')
        rows.append((deleted, shown))
    dbf_expect.write(expected, fields, rows)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
