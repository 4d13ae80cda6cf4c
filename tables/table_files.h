#pragma once
// The files of a new installation, made from the table classes' own
// declarations: a table file, empty and with exactly its class's fields; an
// index file built from its table; the dealer-number counter's single row.
// Each works in the current directory, where the tables lie.
#include "tables/table_def.h"

#include <string>

namespace tables {

// Creates (or replaces) the table file of `def`, empty.
bool CreateTableFile(const TableDef& def, std::string* error = nullptr);
// Builds index file `index` of `def`'s table from the table's rows.
bool CreateIndexFile(const TableDef& def, const IndexDef& index, std::string* error = nullptr);
// Appends the counter's one row, 0, to an empty "ID_NUM.dbf".
bool WriteFirstCounterRow(std::string* error = nullptr);
// Every table file with its counter row, then every index file; stops at
// the first failure.
bool CreateAllTableFiles(std::string* error = nullptr);

}  // namespace tables
