#pragma once
// Diversified GAP contracts.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_GAP_PIN_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")   \
    F(T, NAME, C, 25, 0, "@!")  \
    F(T, APP_DATE, D, 8, 0, "") \
    F(T, MAKE, C, 12, 0, "@!")  \
    F(T, MODEL, C, 10, 0, "@!") \
    F(T, YEAR, N, 4, 0, "")     \
    F(T, VIN, C, 6, 0, "@!")    \
    F(T, S_P, C, 1, 0, "@!")    \
    F(T, REM_DUE, N, 8, 2, "")

QTABLES_TABLE_CLASS(GAP_PIN)
