#pragma once
// Credit life policies and cancellations (a cancellation fills CCLPREM and
// CAHPREM, a policy CLPREM and AHPREM).
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_ZARVO_FIELDS(F, X, T) \
    F(T, DLR_ID, N, 5, 0, "")  \
    F(T, CLPREM, N, 8, 2, "")  \
    F(T, AHPREM, N, 8, 2, "")  \
    F(T, CCLPREM, N, 8, 2, "") \
    F(T, CAHPREM, N, 8, 2, "") \
    F(T, NAME, C, 20, 0, "")   \
    F(T, POL_NO, C, 10, 0, "")

QTABLES_TABLE_CLASS(ZARVO)
