#include "qztrun/control_table.h"

#include "qztrun/report_defs.h"

#include "rdd/dbserver.h"
#include "runtime/value.h"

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
    row->title = rt::Trim(table.FieldGet("RI_TITLE").AsText());
    row->table = rt::Trim(table.FieldGet("RI_TABLE").AsText());
    const long long copies = table.FieldGet("RI_COPIES").AsInt();
    // A blank or zero count still prints the report once.
    row->copies = copies < 1 ? 1 : int(copies);
    return true;
}

}  // namespace qztrun
