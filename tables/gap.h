#pragma once
// GAP contracts. The date APP_DTE lives in the file field "DATE"; its
// field-spec class is GAP_APPDTE.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_GAP_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")                                             \
    X(T, APP_DTE, APP_DTE, "DATE", GAP_APPDTE, D, 8, 0, "", "Gap_AppDte") \
    F(T, NAME, C, 25, 0, "")                                              \
    F(T, PREFIX, C, 7, 0, "")                                             \
    F(T, WAV_NO, C, 10, 0, "")                                            \
    F(T, TERM, N, 3, 0, "")                                               \
    F(T, REM_DUE, N, 8, 2, "")

QTABLES_TABLE_CLASS(GAP)
