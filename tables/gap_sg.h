#pragma once
// Safe-Guard GAP contracts.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_GAP_SG_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")   \
    F(T, CT_DTE, D, 8, 0, "")   \
    F(T, PRODUCT, C, 10, 0, "") \
    F(T, TERM, N, 3, 0, "")     \
    F(T, NAME, C, 25, 0, "")    \
    F(T, REM_DUE, N, 8, 2, "")

QTABLES_TABLE_CLASS(GAP_SG)
