#pragma once
// AUL contracts. The date APP_DTE lives in the file field "DATE".
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_DENT_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")                                                 \
    X(T, APP_DTE, APP_DTE, "DATE", DENT_APP_DTE, D, 8, 0, "", "Dent_App_DTE") \
    F(T, NAME, C, 25, 0, "")                                                  \
    F(T, POL_NO, C, 10, 0, "")                                                \
    F(T, AMT_DUE, N, 8, 2, "")

QTABLES_TABLE_CLASS(DENT)
