"""The line format in which the interop tests exchange expected table contents.

One line per row: "ROW", the deleted flag ("1" or "0"), then one value per
field, tab-separated. Text values are the hex of their Windows-1252 bytes with
trailing blanks removed; numbers as written ("12.50"), dates as YYYYMMDD,
logicals as T or F; an empty value stands for a blank field. The first line
names the fields: "FIELDS", then NAME:TYPE for each.
"""


def text_to_hex(text):
    return text.rstrip(' ').encode('cp1252').hex()


def read(path):
    with open(path, encoding='ascii') as f:
        lines = [line.rstrip('\n').split('\t') for line in f if line.strip()]
    fields = [tuple(item.split(':')) for item in lines[0][1:]]
    rows = [(line[1] == '1', line[2:]) for line in lines[1:]]
    return fields, rows


def write(path, fields, rows):
    with open(path, 'w', encoding='ascii') as f:
        f.write('\t'.join(['FIELDS'] + ['%s:%s' % field for field in fields]) + '\n')
        for deleted, values in rows:
            f.write('\t'.join(['ROW', '1' if deleted else '0'] + values) + '\n')
