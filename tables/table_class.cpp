#include "tables/table_class.h"

namespace tables::detail {

rdd::FILESPEC SpecToOpen(const TableDef& def, TableVars& v, const rt::Value& file, bool& attach) {
    if (!file.IsText()) {
        // The class's own file, in its folder (the current directory by default).
        rdd::FILESPEC spec(v.name);
        if (!v.dbfPath.empty()) spec.Path(v.dbfPath);
        return spec;
    }
    // A file argument: complete it from the current drive and folder and the
    // class's file name. Full paths are absolute, so a default without a
    // folder stands for the file in the current directory.
    const rdd::FILESPEC dflt(v.dbfPath + v.name);
    rdd::FILESPEC spec(file.AsText());
    if (spec.Drive().empty()) spec.Drive(rdd::CurDrive());
    if (spec.Path().empty()) spec.Path("/" + rdd::CurDir());
    if (spec.FileName().empty()) spec.FileName(v.name);
    if (spec.FullPath() == dflt.FullPath()) {
        attach = true;
        return spec;
    }
    const std::string& arg = file.AsText();
    const bool network = def.networkPathRule && arg.size() >= 2 && arg[0] == '\\' && arg[1] == '\\';
    v.dbfPath = network ? spec.Path() : spec.Drive() + spec.Path();
    v.name = spec.FileName() + spec.Extension();
    return rdd::FILESPEC(v.dbfPath + v.name);
}

std::vector<rdd::FieldDescRow> FieldDescOf(const TableDef& def) {
    std::vector<rdd::FieldDescRow> rows;
    rows.reserve(def.fields.size());
    for (const FieldDef& f : def.fields) rows.push_back({f.symbol, f.dbfName, f.make()});
    return rows;
}

std::vector<rdd::IndexRow> IndexListOf(const TableDef& def) {
    std::vector<rdd::IndexRow> rows;
    for (const IndexDef& i : def.indexes) rows.push_back({i.file, i.folder ? i.folder() : std::string()});
    return rows;
}

}  // namespace tables::detail
