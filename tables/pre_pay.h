#pragma once
// Multi-Shield contracts.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_PRE_PAY_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")  \
    F(T, APP_DTE, D, 8, 0, "") \
    F(T, NAME, C, 25, 0, "")   \
    F(T, POL_NO, C, 8, 0, "")  \
    F(T, AMT_DUE, N, 8, 2, "") \
    F(T, PREFIX, C, 6, 0, "")

QTABLES_TABLE_CLASS(PRE_PAY)
