#pragma once
// What describes one table class: its file, label, open defaults, field list
// and index list. Each table's source holds one TableDef; the table classes,
// the field-spec classes, the registry and the make-tables tool all read it.
#include "rdd/dbserver.h"
#include "rdd/fieldspec.h"

#include "runtime/value.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tables {

// One field of a table class's field list.
struct FieldDef {
    const char* symbol;      // the name the program reads and writes the field by
    const char* dbfName;     // the field's name in the DBF file
    const char* specClass;   // its field-spec class, e.g. "ETCH_VIN"
    char type;               // 'C', 'N', 'D' or 'L'
    int length;
    int decimals;
    const char* picture;     // "" for none
    const char* helpContext; // "" for the usual one (table caption + "_" + field part)
    std::unique_ptr<rdd::FIELDSPEC> (*make)();  // a new object of the field-spec class
};

// One index file of a table class's index list, with the one order it holds.
struct IndexDef {
    const char* file;              // e.g. "ID_NO.NTX"
    std::string (*folder)();       // the folder it is looked for in; nullptr = none
    const char* orderName;
    bool flag1, flag2;             // kept with the order's description; read by nothing
    const char* keyExpression;
    const char* forCondition;
};

// The arguments every table class takes, each optional (a NIL value): the
// file, the shared flag, the read-only flag and the driver. A shared or
// read-only argument that is not a logical is ignored.
struct OpenArgs {
    rt::Value file, shared, readOnly, driver;
};

struct TableDef {
    const char* className;      // "ETCH"
    const char* fileName;       // "ETCH.DBF", as the class opens it
    const char* caption;        // the table label
    const char* description;
    const char* helpContext;
    std::optional<bool> shared; // open default; nullopt = shared unless the exclusive-open setting is on
    int order;                  // order selected after the index files are attached; 0 = none
    bool networkPathRule;       // a file argument starting "\\" keeps its folder without a drive
    std::span<const FieldDef> fields;
    std::span<const IndexDef> indexes;
    std::unique_ptr<rdd::DBSERVER> (*make)(const OpenArgs&);  // a new table object
};

}  // namespace tables
