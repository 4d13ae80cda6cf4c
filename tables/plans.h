#pragma once
// FIT plans offered by the FIT add window; shared unless the exclusive-open
// setting is on.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_PLANS_FIELDS(F, X, T) \
    F(T, DESC, C, 25, 0, "") \
    F(T, COST, N, 8, 2, "")

QTABLES_TABLE_CLASS(PLANS)
