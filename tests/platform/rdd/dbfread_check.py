"""Reads a table with dbfread and compares every value and deleted flag with
an expectation file (dbf_expect.py's format). Exit 0 when all match."""
import sys

import dbfread

import dbf_expect


def shown(kind, value):
    if value is None:
        return ''
    if kind == 'C':
        return dbf_expect.text_to_hex(value)
    if kind == 'D':
        return value.strftime('%Y%m%d')
    if kind == 'L':
        return 'T' if value else 'F'
    return value


def same(kind, want, got):
    if kind == 'N':
        if want == '' or got == '':
            return want == got
        return abs(float(want) - float(got)) < 1e-9
    return want == got


def main(table, expected):
    fields, rows = dbf_expect.read(expected)
    dbf = dbfread.DBF(table, encoding='cp1252', load=True, char_decode_errors='strict')
    names = [f.name for f in dbf.fields]
    wanted_names = [name for name, _ in fields]
    problems = []
    if names != wanted_names:
        problems.append('fields %s, expected %s' % (names, wanted_names))
    # dbfread hands out the rows that are not deleted and the deleted ones
    # separately, each in file order.
    for deleted, got_rows in ((False, dbf.records), (True, dbf.deleted)):
        want_rows = [values for flag, values in rows if flag == deleted]
        if len(got_rows) != len(want_rows):
            problems.append('%d rows with deleted=%s, expected %d' % (len(got_rows), deleted, len(want_rows)))
            continue
        for i, (got, want) in enumerate(zip(got_rows, want_rows)):
            for (name, kind), w in zip(fields, want):
                g = shown(kind, got[name])
                if not same(kind, w, g):
                    problems.append('row %d (deleted=%s) %s: %r, expected %r' % (i + 1, deleted, name, g, w))
    for p in problems[:20]:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
