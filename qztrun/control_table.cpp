#include "qztrun/control_table.h"

#include "qztrun/printable.h"
#include "qztrun/report_defs.h"

#include "rdd/dbserver.h"
#include "runtime/value.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace qztrun {
namespace {

const std::vector<rdd::DbField> kFields = {
    {"RI_NUMBER", 'N', 2, 0}, {"RI_TITLE", 'C', 40, 0}, {"RI_TABLE", 'C', 12, 0}, {"RI_COPIES", 'N', 2, 0}};

// A file of that name in the current folder, letter case aside.
bool Exists(const std::string& file) {
    std::error_code ec;
    std::filesystem::path given(file);
    if (given.has_parent_path()) return std::filesystem::exists(given, ec);
    for (const auto& entry : std::filesystem::directory_iterator(".", ec))
        if (rt::EqualsNoCase(entry.path().filename().string(), file)) return true;
    return false;
}

// The file lies in the data folder itself (the current folder), where the
// runtime may make it.
bool InDataFolder(const std::string& file) {
    std::error_code ec;
    const auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec).parent_path(), ec);
    const auto data = std::filesystem::canonical(std::filesystem::current_path(ec), ec);
    return !ec && folder == data;
}

bool Fill(const std::string& path, std::string* error) {
    rdd::DBSERVER table(path, false);
    if (table.Status()) {
        *error = table.Status()->Description();
        return false;
    }
    for (int n = kFirstReport; n <= kLastReport; ++n) {
        const ReportDef& def = *FindReport(n);
        if (!table.Append() || !table.FieldPut("RI_NUMBER", rt::Value(long(n))) ||
            !table.FieldPut("RI_TITLE", rt::Value(std::string(def.title))) ||
            !table.FieldPut("RI_TABLE", rt::Value(std::filesystem::path(def.table).stem().string())) ||
            !table.FieldPut("RI_COPIES", rt::Value(1L)) || !table.Commit()) {
            *error = table.Status() ? table.Status()->Description() : "a row could not be written";
            return false;
        }
    }
    return table.Close();
}

}  // namespace

bool EnsureControlTable(const std::string& file, std::string* error) {
    if (Exists(file)) return true;
    // One elsewhere may be read, but the runtime writes nothing outside the
    // data folder.
    if (!InDataFolder(file)) {
        *error = "there is no control table " + file + " (one outside the data folder is never made)";
        return false;
    }
    // Made under another name and linked into place, so that a second
    // runtime never sees it half made and two never make it twice.
    std::filesystem::path temp(file);
    temp.replace_filename(temp.stem().string() + "-" + std::to_string(::getpid()) + ".dbf");
    std::string why;
    bool made = rdd::DBSERVER::Create(temp.string(), kFields, &why) && Fill(temp.string(), &why);
    if (made && ::link(temp.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        why = std::error_code(errno, std::generic_category()).message();
        made = false;
    }
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    if (!made) *error = "cannot make the control table " + file + ": " + why;
    return made;
}

bool ReadControlRow(const std::string& file, int number, ControlRow* row, std::string* error) {
    rdd::DBSERVER table(file, true, true);
    if (table.Status()) {
        *error = "cannot read the control table " + file + ": " + table.Status()->Description();
        return false;
    }
    // The title and the table may be left out; the copies may not.
    if (!table.FieldPos("RI_COPIES")) {
        *error = "the control table " + file + " has no field RI_COPIES";
        return false;
    }
    if (!table.GoTo(number) || table.RecNo() != number || table.Eof()) {
        *error = "the control table " + file + " has no row for report " + std::to_string(number);
        return false;
    }
    row->title = rt::Trim(Printable(table.FieldGet("RI_TITLE").AsText()));
    row->table = rt::Trim(table.FieldGet("RI_TABLE").AsText());
    // A count never written prints the report once; another tool's wider
    // field may hold any number, and only whole ones from 1 to 99 are counts.
    const rt::Value copies = table.FieldGet("RI_COPIES");
    const double count = copies.AsNumber();
    if (table.FieldBlank("RI_COPIES")) {
        row->copies = 1;
    } else if (count >= 1 && count <= kMostCopies && count == std::floor(count)) {
        row->copies = int(count);
    } else {
        *error = "the control table " + file + " asks for " + rt::Trim(copies.ToString()) +
                 " copies (a report prints 1 to " + std::to_string(kMostCopies) + ")";
        return false;
    }
    return true;
}

}  // namespace qztrun
