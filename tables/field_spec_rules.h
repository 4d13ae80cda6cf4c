#pragma once
// How a field-spec class gets its values from its row of the field list:
// the caption is the field part of the class name (what follows the table's
// name and "_") with each "_" a blank and each word capitalised ("Dlr Id",
// "Appdte"); the help context, unless the row gives its own, is the table
// label's caption, "_" and that field part ("Name_ID_NO").
#include "tables/table_def.h"

#include "rdd/fieldspec.h"

#include <string>
#include <string_view>

namespace tables::detail {

std::string FieldPart(const TableDef& table, std::string_view specClass);
std::string CaptionOf(std::string_view fieldPart);
std::string HelpContextOf(const TableDef& table, const FieldDef& field);

// The field spec that the class `specClass` of `table` stands for.
rdd::FIELDSPEC SpecValues(const TableDef& table, std::string_view specClass);

}  // namespace tables::detail
