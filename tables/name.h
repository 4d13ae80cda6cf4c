#pragma once
// Dealer table: one row per dealer, in dealer-number order when "ID_NO.NTX" is there.
// The accessor of the field NAME is NAME_(): a member cannot bear its class's name.
#include "tables/table_class.h"

// Field list, one row per field (see table_class.h).
#define QTABLES_NAME_FIELDS(F, X, T) \
    F(T, ID_NO, N, 5, 0, "")                                 \
    X(T, NAME_, NAME, "NAME", NAME_NAME, C, 35, 0, "@!", "") \
    F(T, ADDRESS, C, 30, 0, "@!")                            \
    F(T, CSZ, C, 30, 0, "@!")                                \
    F(T, PHONE, C, 12, 0, "999-999-9999")                    \
    F(T, IAS, C, 10, 0, "")                                  \
    F(T, USETCH, C, 10, 0, "")                               \
    F(T, USMAINT, C, 10, 0, "")                              \
    F(T, CNA, C, 10, 0, "")                                  \
    F(T, ETCH_ID, C, 10, 0, "")

QTABLES_TABLE_CLASS(NAME)
