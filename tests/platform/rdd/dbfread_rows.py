"""Prints one field of every row of a table as dbfread reads it: "L value"
for each row not marked deleted, then "D value" for each deleted one, each
in file order, trailing blanks removed."""
import sys

import dbfread


def main(table, field):
    dbf = dbfread.DBF(table, encoding='cp1252', load=True, char_decode_errors='strict')
    for flag, rows in (('L', dbf.records), ('D', dbf.deleted)):
        for row in rows:
            print('%s %s' % (flag, (row[field] or '').rstrip(' ')))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
