#pragma once
// Etch contracts. Its code index "ETCHCODE.NTX" is looked for beside the table;
// its name index "E_NAMVIN.NTX" in EtchNameIndexFolder() once the code index
// was attached, else beside the table.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_ETCH_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")    \
    F(T, ETCH_ID, C, 5, 0, "")   \
    F(T, APP_DTE, D, 8, 0, "")   \
    F(T, FNAME, C, 20, 0, "")    \
    F(T, LNAME, C, 25, 0, "")    \
    F(T, VIN, C, 6, 0, "")       \
    F(T, ETCH_CDE, C, 20, 0, "") \
    F(T, E_STATUS, C, 1, 0, "")  \
    F(T, AMT_DUE, N, 8, 2, "")   \
    F(T, COMM_PD, L, 1, 0, "")   \
    F(T, TERM, N, 1, 0, "")

QTABLES_TABLE_CLASS(ETCH)
