"""A fresh data folder: the program's empty tables (made by make-tables),
then the rows a road starts from, written by another DBF tool (Debian's
python3-dbf); the index files of a table given rows are made anew from it
by make-tables. Rows are read back with python3-dbfread."""
import os
import subprocess

import dbf
import dbfread

DEALERS = [
    # ID_NO, NAME, ADDRESS, CSZ, PHONE, CNA, ETCH_ID
    (1, 'ACME AUTO', '1 MAIN ST', 'SPRINGFIELD IL 62701', '217-555-0101', 'C100', 'AC001'),
    (2, 'RIVERSIDE MOTORS', '9 RIVER RD', 'DAYTON OH 45402', '937-555-0199', 'C200', 'RV002'),
]
INDEXES = {'Name.dbf': ['ID_NO.NTX', 'DlrEtchID.NTX'], 'ETCH.DBF': ['ETCHCODE.NTX', 'E_NAMVIN.NTX']}


def make(folder, make_tables, dealers=DEALERS, rows=None):
    """The tables in `folder`; `rows` maps a table file to rows (dicts)."""
    _run(make_tables, folder)
    tables = dict(rows or {})
    if dealers:
        tables['Name.dbf'] = [dict(ID_NO=d[0], NAME=d[1], ADDRESS=d[2], CSZ=d[3], PHONE=d[4], CNA=d[5],
                                   ETCH_ID=d[6]) for d in dealers]
        _append(os.path.join(folder, 'ID_NUM.dbf'), [], counter=max(d[0] for d in dealers))
    for table, table_rows in tables.items():
        _append(os.path.join(folder, table), table_rows)
        for index in INDEXES.get(table, []):
            os.remove(os.path.join(folder, index))
    if tables:
        _run(make_tables, folder)


def read(folder, table):
    """The rows not marked deleted, as dicts of field values."""
    return [dict(r) for r in dbfread.DBF(os.path.join(folder, table), encoding='cp1252', char_decode_errors='strict')]


def _append(path, rows, counter=None):
    table = dbf.Table(path, codepage='cp1252')
    table.open(dbf.READ_WRITE)
    try:
        if counter is not None:
            with table[0] as row:
                row.idno = counter
        for values in rows:
            table.append({k.lower(): v for k, v in values.items()})
    finally:
        table.close()


def _run(make_tables, folder):
    subprocess.run([make_tables, folder], check=True, timeout=60, stdout=subprocess.DEVNULL)
