#pragma once
// Xzilon paint policies.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_PAINT_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")   \
    F(T, APP_DTE, D, 8, 0, "")  \
    F(T, NAME, C, 25, 0, "")    \
    F(T, POL_NO, N, 10, 0, "")  \
    F(T, VIN, C, 6, 0, "")      \
    F(T, COST, N, 8, 2, "")     \
    F(T, PRT_COST, N, 8, 2, "") \
    F(T, TERM, N, 2, 0, "")     \
    F(T, SUR_CHG, N, 8, 2, "")

QTABLES_TABLE_CLASS(PAINT)
