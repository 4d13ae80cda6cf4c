/*
 * Turns a row of a table's field list into an rdd::FIELDSPEC. SpecValues() finds the row by its
 * class name, then has the other functions derive the caption and help context from that name.
 */
#include "tables/field_spec_rules.h"

#include <cctype>
#include <stdexcept>

namespace tables::detail {

std::string FieldPart(const TableDef& table, std::string_view specClass) {
    const std::string_view prefix = table.className;
    // Something must follow the "_": for the table DENT, "DENT_APP_DTE" gives "APP_DTE", but
    // "DENT_" comes back whole.
    if (specClass.size() > prefix.size() + 1 && specClass.substr(0, prefix.size()) == prefix &&
        specClass[prefix.size()] == '_')
        return std::string(specClass.substr(prefix.size() + 1));
    return std::string(specClass);
}

std::string CaptionOf(std::string_view fieldPart) {
    std::string out;
    bool wordStart = true;
    for (char c : fieldPart) {
        if (c == '_') {
            out += ' ';
            wordStart = true;
            continue;
        }
        // The cast matters because toupper and tolower are undefined for negative char values.
        const auto u = static_cast<unsigned char>(c);
        out += static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = false;
    }
    return out;
}

std::string HelpContextOf(const TableDef& table, const FieldDef& field) {
    // Tests the first character, so "" means no context of its own and the pointer must not be
    // null.
    if (*field.helpContext) return field.helpContext;
    return std::string(table.caption) + "_" + FieldPart(table, field.specClass);
}

rdd::FIELDSPEC SpecValues(const TableDef& table, std::string_view specClass) {
    for (const FieldDef& f : table.fields) {
        // The match is exact and case-sensitive, and the first matching row wins.
        if (specClass != f.specClass) continue;
        rdd::FIELDSPEC spec(rdd::HYPERLABEL(f.symbol, CaptionOf(FieldPart(table, f.specClass)), "",
                                            HelpContextOf(table, f)),
                            f.type, f.length, f.decimals);
        if (*f.picture) spec.Picture(f.picture);
        return spec;
    }
    // Only the generated constructors call this, each with its own row's name.
    throw std::logic_error("no field-spec class " + std::string(specClass));
}

}  // namespace tables::detail
