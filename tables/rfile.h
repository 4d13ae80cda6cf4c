#pragma once
// Rows imported from a comma-delimited file; shared unless the exclusive-open
// setting is on.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_RFILE_FIELDS(F, X, T) \
    F(T, DTE, C, 10, 0, "")    \
    F(T, NAME, C, 10, 0, "")   \
    F(T, AMOUNT, C, 10, 0, "")

QTABLES_TABLE_CLASS(RFILE)
