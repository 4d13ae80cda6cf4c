/*
 * Turns a report's table into printable text in two phases: the table's fields are matched against
 * the report's columns, then each row is read in table order and its values are appended to one
 * flat list of cells. Amounts are kept as integer cents, so the totals gather no floating-point
 * rounding. Dealer numbers are collected in the same pass and named afterwards from a second
 * table. On failure the error is set, and the output may by then hold part of the rows.
 */
#include "qztrun/report_rows.h"

#include "qztrun/numbers.h"
#include "qztrun/printable.h"

#include "rdd/dbserver.h"
#include "runtime/date.h"
#include "runtime/settings.h"
#include "runtime/value.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace qztrun {
namespace {

std::string DateText(const rt::Date& d) {
    // An empty date still yields a cell, which keeps Cell's row * columns + column index aligned.
    if (d.IsEmpty()) return "";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.Month(), d.Day(), d.Year());
    return buf;
}

// The dealers' names by number, from the dealer table; empty when it
// cannot be read (the heading then shows the numbers alone).
std::map<long long, std::string> DealerNames() {
    std::map<long long, std::string> names;
    rdd::DBSERVER dealers("Name.dbf", true, true);
    if (dealers.Status() || !dealers.FieldPos("ID_NO") || !dealers.FieldPos("NAME")) return names;
    const int id = dealers.FieldPos("ID_NO"), name = dealers.FieldPos("NAME");
    // A number that WholeNumber rejects is skipped, and emplace keeps the first name when a number
    // occurs twice.
    for (dealers.GoTop(); !dealers.Eof(); dealers.Skip())
        if (const auto number = WholeNumber(dealers.FieldGet(id).AsNumber()))
            names.emplace(*number, Printable(dealers.FieldGet(name).AsText()));
    return names;
}

// Each dealer as the heading names it: the number, two blanks and the name.
std::vector<std::string> DealerEntries(const std::vector<long long>& ids) {
    // Without dealers the dealer table is not opened at all.
    if (ids.empty()) return {};
    const auto names = DealerNames();
    std::vector<std::string> entries;
    for (long long id : ids) {
        std::string entry = std::to_string(id);
        if (auto it = names.find(id); it != names.end() && !it->second.empty()) entry += "  " + it->second;
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

std::string Grouped(unsigned long long n) {
    std::string text = std::to_string(n);
    // Works from the right, so an insertion does not shift the positions still to come: 1234567
    // gets a comma at 4, then at 1. With 123 the start is 0 and the loop does not run, which also
    // prevents a leading comma.
    for (int i = int(text.size()) - 3; i > 0; i -= 3) text.insert(size_t(i), ",");
    return text;
}

std::string FormatCents(long long cents) {
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic keeps the lowest long long valid, where -cents would
    // overflow. For -5, v is 5 and the text becomes "-0.05".
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    const std::string whole = Grouped(v / 100);
    char frac[4];
    std::snprintf(frac, sizeof frac, "%02llu", v % 100);
    return (negative ? "-" : "") + whole + "." + frac;
}

// Checks every column's field before it reads a row, so a table of another layout is refused with
// the field named. The order of `def.columns` fixes the order of the cells within a row.
bool ReadReportRows(const ReportDef& def, const std::string& tableName, ReportRows* rows, std::string* error) {
    // This setting belongs to the whole runtime and stays on afterwards, so the dealer table is
    // later read under it too.
    rt::settings().deleted = true;  // rows marked deleted are not printed
    rdd::DBSERVER table(tableName, true, true);
    if (table.Status()) {
        *error = table.Status()->Description();
        return false;
    }
    const std::string shown = std::filesystem::path(table.FileSpec().FullPath()).filename().string();
    std::vector<int> pos;
    for (const Column& c : def.columns) {
        const int p = table.FieldPos(c.field);
        // FieldPos counts from 1 and gives 0 for a missing field, while Fields() is indexed from
        // 0. The type 0 of a missing field fits no kind of column.
        const char type = p ? table.Fields()[size_t(p - 1)].type : 0;
        const bool fits = c.kind == ColumnKind::Date     ? type == 'D'
                          : c.kind == ColumnKind::Text   ? type == 'C' || type == 'N'
                                                         : type == 'N';
        if (!fits) {
            *error = shown + (p ? " has a field " + std::string(c.field) + " of another type"
                                    : " has no field " + std::string(c.field));
            return false;
        }
        pos.push_back(p);
    }
    // 0 switches the dealer step off, whether the report covers all dealers or the table has no
    // DLR_ID field.
    const int dealerPos = def.byDealer ? table.FieldPos("DLR_ID") : 0;
    std::vector<long long> dealers;
    rows->columns = pos.size();
    rows->cells.clear();
    rows->totalCents.assign(pos.size(), 0);
    // A number of another tool's wider field that the report cannot hold
    // refuses the table, naming where it lies.
    const auto outOfRange = [&](const char* what, const std::string& field) {
        *error = std::string(what) + " out of range in row " + std::to_string(table.RecNo()) + " of " + shown + " (" +
                 field + ")";
        return false;
    };
    for (table.GoTop(); !table.Eof(); table.Skip()) {
        for (size_t i = 0; i < pos.size(); ++i) {
            const rt::Value v = table.FieldGet(pos[i]);
            const Column& column = def.columns[i];
            switch (column.kind) {
            case ColumnKind::Text:
                rows->cells.push_back(v.IsNumber() ? rt::Trim(v.ToString()) : Printable(v.AsText()));
                break;
            case ColumnKind::Date: rows->cells.push_back(DateText(v.AsDate())); break;
            case ColumnKind::Whole: {
                const auto whole = WholeNumber(v.AsNumber());
                if (!whole) return outOfRange("number", column.field);
                rows->cells.push_back(std::to_string(*whole));
                break;
            }
            case ColumnKind::Amount: {
                const auto cents = Cents(v.AsNumber());
                if (!cents) return outOfRange("amount", column.field);
                // The total is tested at each addition, so a sum that does not fit refuses the
                // table even when each single amount does.
                if (!AddCents(rows->totalCents[i], *cents)) return outOfRange("total", column.field);
                rows->cells.push_back(FormatCents(*cents));
                break;
            }
            }
        }
        if (dealerPos) {
            const auto id = WholeNumber(table.FieldGet(dealerPos).AsNumber());
            if (!id) return outOfRange("number", "DLR_ID");
            // The search keeps one entry per dealer, in the order first met.
            if (std::find(dealers.begin(), dealers.end(), *id) == dealers.end()) dealers.push_back(*id);
        }
    }
    table.Close();
    if (rows->cells.empty()) {
        *error = "no rows to print in " + shown;
        return false;
    }
    rows->dealers = def.byDealer ? DealerEntries(dealers) : std::vector<std::string>{};
    return true;
}

}  // namespace qztrun
