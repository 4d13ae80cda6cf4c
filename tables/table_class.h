#pragma once
// The shared template of the table classes. Every table class is a direct
// subclass of rdd::DBSERVER declared by QTABLES_TABLE_CLASS from its field
// list, a macro of one row per field:
//
//   F(T, symbol, type, length, decimals, picture)
//       a field whose DBF name is its symbol and whose field-spec class is
//       T_symbol, with the usual caption and help context;
//   X(T, property, symbol, dbfName, specClass, type, length, decimals, picture, helpContext)
//       every column given (an alias, an odd class name or help context, or
//       a C++ accessor name that differs from the symbol).
//
// From that one list come the field-spec classes, one accessor pair per field
// (`rt::Value VIN() const` reads, `bool VIN(const rt::Value&)` writes), and
// the field rows of the class's TableDef.
#include "tables/table_def.h"
#include "tables/field_spec_rules.h"

#include "rdd/datafield.h"
#include "rdd/filespec.h"
#include "rdd/hyperlabel.h"

#include "runtime/settings.h"
#include "runtime/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tables {

// The six values a table object starts with and its constructor settles:
// folder, file name, driver, read-only, shared (unset: from the
// exclusive-open setting) and the order to select after attaching indexes.
struct TableVars {
    explicit TableVars(const TableDef& def) : name(def.fileName), sharedMode(def.shared), order(def.order) {}
    std::string dbfPath;             // "" = the current directory
    std::string name;
    std::string driver = "DBFNTX";
    bool readOnlyMode = false;
    std::optional<bool> sharedMode;
    int order = 0;
};

namespace detail {

// Which file to open: the file specification made from the folder and name
// in `vars` and the file argument; settles `vars` and tells whether the
// argument named the default file (then `attach` starts TRUE).
rdd::FILESPEC SpecToOpen(const TableDef& def, TableVars& vars, const rt::Value& file, bool& attach);

std::vector<rdd::FieldDescRow> FieldDescOf(const TableDef& def);
std::vector<rdd::IndexRow> IndexListOf(const TableDef& def);

template <class Spec>
std::unique_ptr<rdd::FIELDSPEC> NewSpec() { return std::make_unique<Spec>(); }

template <class Table>
std::unique_ptr<rdd::DBSERVER> NewTable(const OpenArgs& a) {
    return std::make_unique<Table>(a.file, a.shared, a.readOnly, a.driver);
}

// The constructor of every table class, in its fixed order of steps.
template <class T>
void Construct(T& self, const OpenArgs& args) {
    const TableDef& def = T::Def();
    TableVars& v = self.vars_;
    // 1. Shared mode: a logical argument wins; an unset default follows the
    //    exclusive-open setting, which is only read.
    if (args.shared.IsLogic())
        v.sharedMode = args.shared.AsLogic();
    else if (!v.sharedMode)
        v.sharedMode = !rt::settings().exclusive;
    // 2. Read-only mode.
    if (args.readOnly.IsLogic()) v.readOnlyMode = args.readOnly.AsLogic();
    // 3. Driver.
    if (args.driver.IsText()) v.driver = args.driver.AsText();
    // 4.
    self.PreInit();
    // 5. The file spec to open.
    bool attach = false;
    const rdd::FILESPEC spec = SpecToOpen(def, v, args.file, attach);
    // 6. Open.
    self.Init(spec, *v.sharedMode, v.readOnlyMode, v.driver);
    // 7. Table label.
    self.SetLabel(rdd::HYPERLABEL(def.className, def.caption, def.description, def.helpContext));
    // 8. Only after a good open: fields, index files, order, first row.
    if (!self.Status()) {
        // The server refuses the open of a file that lacks a field of the
        // list, so every row finds its field here.
        for (const rdd::FieldDescRow& row : self.FieldDesc()) {
            const int n = self.FieldPos(row.dbfName);
            self.SetDataField(n, rdd::DATAFIELD(row.symbol, row.spec));
            if (rt::Upper(row.dbfName) != row.symbol) self.FieldInfo(5, n, rt::Value(row.symbol));
        }
    }
    if (!self.Status()) {
        for (const rdd::IndexRow& row : self.IndexList()) {
            rdd::FILESPEC index(row.file);
            if (!v.dbfPath.empty()) index.Path(v.dbfPath);
            if (attach && !row.folder.empty()) index.Path(row.folder);
            if (index.Find()) attach = self.SetIndex(index);
        }
        if (attach && v.order > 0) self.SetOrder(v.order);
        self.GoTop();
    }
    // 9. Runs whether or not the open succeeded.
    self.PostInit();
}

}  // namespace detail
}  // namespace tables

// --- Expansions of a field list ------------------------------------------

// Field-spec class declarations.
#define QTABLES_SPEC_DECL_X(T, prop, sym, dbf, cls, type, len, dec, pic, help) \
    class cls : public rdd::FIELDSPEC {                                         \
    public:                                                                     \
        cls();                                                                  \
    };
#define QTABLES_SPEC_DECL_F(T, sym, type, len, dec, pic) \
    QTABLES_SPEC_DECL_X(T, sym, sym, #sym, T##_##sym, type, len, dec, pic, "")

// Accessor pair of one field, inside the table class.
#define QTABLES_PROPERTY_X(T, prop, sym, dbf, cls, type, len, dec, pic, help) \
    rt::Value prop() const { return FieldGet(std::string_view(#sym)); }        \
    bool prop(const rt::Value& value) { return FieldPut(std::string_view(#sym), value); }
#define QTABLES_PROPERTY_F(T, sym, type, len, dec, pic) \
    QTABLES_PROPERTY_X(T, sym, sym, #sym, T##_##sym, type, len, dec, pic, "")

// Field rows of the TableDef.
#define QTABLES_FIELD_ROW_X(T, prop, sym, dbf, cls, type, len, dec, pic, help) \
    {#sym, dbf, #cls, (#type)[0], len, dec, pic, help, &::tables::detail::NewSpec<cls>},
#define QTABLES_FIELD_ROW_F(T, sym, type, len, dec, pic) \
    QTABLES_FIELD_ROW_X(T, sym, sym, #sym, T##_##sym, type, len, dec, pic, "")

// Field-spec class constructors: the values of the class's row.
#define QTABLES_SPEC_CTOR_X(T, prop, sym, dbf, cls, type, len, dec, pic, help) \
    cls::cls() : rdd::FIELDSPEC(::tables::detail::SpecValues(T::Def(), #cls)) {}
#define QTABLES_SPEC_CTOR_F(T, sym, type, len, dec, pic) \
    QTABLES_SPEC_CTOR_X(T, sym, sym, #sym, T##_##sym, type, len, dec, pic, "")

// --- Declaring a table (in its header) -------------------------------------

// The field-spec classes and the table class T; its field list is the macro
// QTABLES_<T>_FIELDS(F, X, T).
#define QTABLES_TABLE_CLASS(T)                                                       \
    namespace tables {                                                               \
    QTABLES_##T##_FIELDS(QTABLES_SPEC_DECL_F, QTABLES_SPEC_DECL_X, T)                \
    class T : public rdd::DBSERVER {                                                 \
    public:                                                                          \
        explicit T(const rt::Value& file = {}, const rt::Value& shared = {},         \
                   const rt::Value& readOnly = {}, const rt::Value& driver = {});    \
        static const TableDef& Def();                                                \
        std::vector<rdd::FieldDescRow> FieldDesc() const override;                   \
        std::vector<rdd::IndexRow> IndexList() const override;                       \
        QTABLES_##T##_FIELDS(QTABLES_PROPERTY_F, QTABLES_PROPERTY_X, T)              \
    private:                                                                         \
        template <class U>                                                           \
        friend void detail::Construct(U&, const OpenArgs&);                          \
        TableVars vars_{Def()};                                                      \
    };                                                                               \
    }

// --- Defining a table (in its source) ---------------------------------------

// The field rows, named QTABLES_FIELDS_<T>, for the TableDef.
#define QTABLES_FIELD_ROWS(T) \
    const ::tables::FieldDef QTABLES_FIELDS_##T[] = {QTABLES_##T##_FIELDS(QTABLES_FIELD_ROW_F, QTABLES_FIELD_ROW_X, T)};

// Constructor, description properties and field-spec constructors of T.
#define QTABLES_TABLE_METHODS(T)                                                        \
    T::T(const rt::Value& file, const rt::Value& shared, const rt::Value& readOnly,    \
         const rt::Value& driver) {                                                    \
        detail::Construct(*this, OpenArgs{file, shared, readOnly, driver});             \
    }                                                                                   \
    std::vector<rdd::FieldDescRow> T::FieldDesc() const { return detail::FieldDescOf(Def()); } \
    std::vector<rdd::IndexRow> T::IndexList() const { return detail::IndexListOf(Def()); }     \
    QTABLES_##T##_FIELDS(QTABLES_SPEC_CTOR_F, QTABLES_SPEC_CTOR_X, T)
