#pragma once
// What each table class must be, written out field by field as the tables
// are documented (independently of the classes' own field lists).
#include <ostream>
#include <string>
#include <vector>

namespace tables::testing {

struct ExpectedField {
    std::string symbol, dbfName, specClass;
    char type;
    int length, decimals;
    std::string caption, helpContext, picture;
};

struct ExpectedIndex {
    std::string file, key;
};

struct ExpectedTable {
    std::string className, fileName;
    std::string caption, description, helpContext;  // the table label
    bool sharedFromSetting;                         // shared unless the exclusive-open setting is on
    int order;                                      // selected at open when its index is attached
    std::vector<ExpectedField> fields;
    std::vector<ExpectedIndex> indexes;
};

const std::vector<ExpectedTable>& ExpectedTables();

inline void PrintTo(const ExpectedTable& t, std::ostream* os) { *os << t.className; }

}  // namespace tables::testing
