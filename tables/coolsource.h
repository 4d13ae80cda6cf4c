#pragma once
// Cool Source contracts.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_COOLSOURCE_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")  \
    F(T, APP_DTE, D, 8, 0, "") \
    F(T, NAME, C, 25, 0, "@!") \
    F(T, FWD, N, 8, 2, "")     \
    F(T, TURBO, N, 8, 2, "")   \
    F(T, LUX, N, 8, 2, "")     \
    F(T, AMT_DUE, N, 8, 2, "")

QTABLES_TABLE_CLASS(COOLSOURCE)
