#pragma once
// Table classes and field-spec classes by class name, as windows and
// commands create them ("ETCH", "ETCH_VIN"). Names match without regard to
// letter case.
#include "tables/table_def.h"

#include "rdd/dbserver.h"
#include "rdd/fieldspec.h"

#include "runtime/value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace tables {

// The sixteen table classes.
std::span<const TableDef* const> AllTables();
const TableDef* FindTable(std::string_view className);  // nullptr when unknown

// A new object of the named table class, constructed with these arguments;
// nullptr when there is no such class.
std::unique_ptr<rdd::DBSERVER> MakeTable(std::string_view className, const rt::Value& file = {},
                                         const rt::Value& shared = {}, const rt::Value& readOnly = {},
                                         const rt::Value& driver = {});
// Table objects MakeTable has made since the process started (a test hook).
uint32_t TablesMade();

// A new object of the named field-spec class; nullptr when there is none.
std::unique_ptr<rdd::FIELDSPEC> MakeFieldSpec(std::string_view className);

}  // namespace tables
