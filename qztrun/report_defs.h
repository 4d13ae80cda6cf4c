#pragma once
// What each report number prints, as data: the table it reads, its title
// (the menu item's text), its columns and which of them are totalled.
#include <span>
#include <string>

namespace qztrun {

enum class ColumnKind { Text, Date, Whole, Amount };

struct Column {
    const char* field;    // the field's name in the table file
    const char* heading;
    ColumnKind kind;      // amounts are totalled, right-aligned, two decimals
};

struct ReportDef {
    int number;
    const char* title;
    const char* table;    // the table file, in the data folder
    std::span<const Column> columns;
    bool byDealer;        // rows carry DLR_ID: the heading names their dealer
};

constexpr int kFirstReport = 1, kLastReport = 25;

// The definition of a report number; nullptr for a number that is none.
const ReportDef* FindReport(int number);

}  // namespace qztrun
