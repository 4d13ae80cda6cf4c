#include "qztrun/report_rows.h"

#include "rdd/dbserver.h"
#include "runtime/date.h"
#include "runtime/settings.h"
#include "runtime/value.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

namespace qztrun {
namespace {

// Text as it may go into a page's text stream: control bytes (the stream's
// command byte and its end among them) print as blanks.
std::string Printable(std::string_view text) {
    std::string out(rt::RTrim(text));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return out;
}

std::string DateText(const rt::Date& d) {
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
    for (dealers.GoTop(); !dealers.Eof(); dealers.Skip())
        names.emplace(dealers.FieldGet(id).AsInt(), Printable(dealers.FieldGet(name).AsText()));
    return names;
}

// Each dealer as the heading names it: the number, two blanks and the name.
std::vector<std::string> DealerEntries(const std::vector<long long>& ids) {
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
    for (int i = int(text.size()) - 3; i > 0; i -= 3) text.insert(size_t(i), ",");
    return text;
}

std::string FormatCents(long long cents) {
    const bool negative = cents < 0;
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    const std::string whole = Grouped(v / 100);
    char frac[4];
    std::snprintf(frac, sizeof frac, "%02llu", v % 100);
    return (negative ? "-" : "") + whole + "." + frac;
}

bool ReadReportRows(const ReportDef& def, const std::string& tableName, ReportRows* rows, std::string* error) {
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
    const int dealerPos = def.byDealer ? table.FieldPos("DLR_ID") : 0;
    std::vector<long long> dealers;
    rows->columns = pos.size();
    rows->cells.clear();
    rows->totalCents.assign(pos.size(), 0);
    for (table.GoTop(); !table.Eof(); table.Skip()) {
        for (size_t i = 0; i < pos.size(); ++i) {
            const rt::Value v = table.FieldGet(pos[i]);
            switch (def.columns[i].kind) {
            case ColumnKind::Text:
                rows->cells.push_back(v.IsNumber() ? rt::Trim(v.ToString()) : Printable(v.AsText()));
                break;
            case ColumnKind::Date: rows->cells.push_back(DateText(v.AsDate())); break;
            case ColumnKind::Whole: rows->cells.push_back(std::to_string(v.AsInt())); break;
            case ColumnKind::Amount: {
                const long long cents = std::llround(v.AsNumber() * 100);
                rows->totalCents[i] += cents;
                rows->cells.push_back(FormatCents(cents));
                break;
            }
            }
        }
        if (dealerPos) {
            const long long id = table.FieldGet(dealerPos).AsInt();
            if (std::find(dealers.begin(), dealers.end(), id) == dealers.end()) dealers.push_back(id);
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
