#pragma once
// Dealer-number counter: one row whose IDNO is the last dealer number given out.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_ID_NUM_FIELDS(F, X, T) \
    F(T, IDNO, N, 3, 0, "")

QTABLES_TABLE_CLASS(ID_NUM)
