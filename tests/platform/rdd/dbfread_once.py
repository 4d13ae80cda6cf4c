"""Reads a table with dbfread and tells whether a value of one field stands
on more than one row not marked deleted. Prints the number of such rows,
then each value met twice; exit 0 when none is."""
import sys

import dbfread


def main(table, field):
    dbf = dbfread.DBF(table, encoding='cp1252', load=True, char_decode_errors='strict')
    seen, twice = set(), []
    for row in dbf.records:
        value = row[field]
        if value in seen:
            twice.append(value)
        seen.add(value)
    print(len(dbf.records))
    for value in twice:
        print('twice: %r' % value)
    return 1 if twice else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
