// Opening and closing a table, its fields and their values.
#include "dbserver.h"

#include "field_codec.h"
#include "name_match.h"
#include "rebuild_list.h"
#include "server_state.h"
#include "status_text.h"

#include "runtime/settings.h"

namespace rdd {

// s_ is set here and used everywhere without a null check; whether a table is open is asked of
// State::Open().
DBSERVER::DBSERVER() : s_(std::make_unique<State>(&status_)) {}

// Without `shared`, the program's exclusive setting decides. A failed open does not throw here:
// the reason is left in status_ and the object stays without a table.
DBSERVER::DBSERVER(std::string_view file, std::optional<bool> shared, bool readOnly, std::string_view driver)
    : DBSERVER() {
    Init(FILESPEC(file), shared.value_or(!rt::settings().exclusive), readOnly, driver);
}

DBSERVER::~DBSERVER() { Close(); }

bool DBSERVER::Create(std::string_view path, const std::vector<DbField>& fields, std::string* error) {
    return DbfFile::Create(std::string(path), fields, error);
}

void DBSERVER::SetStatus(std::string description) { status_ = MakeStatus(std::move(description)); }

// The old table is closed before anything is checked, so a failed Init does not fall back to it.
// The status is reset after that Close, so it tells about this open alone.
void DBSERVER::Init(const FILESPEC& spec, bool shared, bool readOnly, std::string_view driver) {
    Close();
    status_.reset();
    State& s = *s_;
    // Path and display name are set from what was asked for first, so the failures below can name
    // the table even when no file is found. They are replaced once Resolve finds the real one.
    const std::string asked = spec.FileName() + (spec.Extension().empty() ? ".dbf" : spec.Extension());
    s.path = FILESPEC(spec.Path() + asked).FullPath();
    s.display = asked;
    s.shared = shared;
    s.readOnly = readOnly;
    if (!SameNoCase(driver, "DBFNTX")) return SetStatus(text::UnknownDriver(driver));
    std::string found = spec.Resolve(".dbf");
    if (found.empty()) return SetStatus(text::NotFound(asked));
    FILESPEC real(found);
    s.path = real.FullPath();
    s.display = real.FileName() + real.Extension();

    OpenResult result;
    auto file = DbfFile::Open(s.path, shared, readOnly, &result);
    switch (result) {
        case OpenResult::Ok: break;
        case OpenResult::NotFound: return SetStatus(text::NotFound(s.display));
        case OpenResult::InUse: return SetStatus(text::InUse(s.display));
        case OpenResult::Invalid: return SetStatus(text::NotValidTable(s.display));
        case OpenResult::Unreadable: return SetStatus(text::Unreadable(s.display));
    }
    s.file = std::move(file);
    s.rebuildList = rebuild::ListFor(s.path);
    // aliases and dataFields hold one entry per field, at position - 1. The lookup must be built
    // before the FieldDesc check, because FieldPos searches it.
    s.aliases.assign(s.file->Fields().size(), std::string());
    s.lookup.Build(s.file->Fields(), s.aliases);
    s.dataFields.assign(s.file->Fields().size(), DATAFIELD());
    // A blank row of full length, so the field offsets are within bounds before Top is called.
    s.row.assign(s.file->RecordLength(), ' ');
    s.orig = s.row;
    // A table class names the fields it needs; the file must have them all.
    for (const auto& want : FieldDesc()) {
        if (FieldPos(want.dbfName) == 0) {
            s.Reset();
            return SetStatus(text::NoField(s.display, rt::Upper(want.dbfName)));
        }
    }
    // What a pack or zap stopped half way left: its new file and a list
    // in the making. The index files it listed are rebuilt as they are
    // attached (SetIndex).
    s.file->RemoveLeftCopy(s.path);
    s.DropUnfinishedList();
    s.Top();
}

// False means either that no table was open or that Flush failed. The table is closed even when
// Flush fails, so the call cannot be repeated to save the row.
bool DBSERVER::Close() {
    if (!s_->Open()) return false;
    const bool written = s_->Flush();
    s_->Reset();
    return written;
}

bool DBSERVER::Used() const { return s_->Open(); }
bool DBSERVER::Shared() const { return s_->shared; }
bool DBSERVER::ReadOnly() const { return s_->readOnly; }
FILESPEC DBSERVER::FileSpec() const { return FILESPEC(s_->path); }

// Zero when closed, so the methods that check a position against FCount() need no separate test
// for an open table.
int DBSERVER::FCount() const { return s_->Open() ? int(s_->file->Fields().size()) : 0; }

// The static empty list gives the reference something to refer to when closed. Otherwise the list
// belongs to the open file and must not be kept past Close.
const std::vector<DbField>& DBSERVER::Fields() const {
    static const std::vector<DbField> none;
    return s_->Open() ? s_->file->Fields() : none;
}

// Positions count from 1 and 0 means not found. The missing name is remembered because
// SetDataField gets just the position and needs the name for its message.
int DBSERVER::FieldPos(std::string_view name) const {
    const State& s = *s_;
    if (!s.Open()) return 0;
    int pos = s.lookup.Find(name);
    if (pos == 0) s.lastMissing = rt::Upper(name);
    return pos;
}

std::string DBSERVER::FieldName(int pos) const {
    if (pos < 1 || pos > FCount()) return {};
    return s_->file->Fields()[pos - 1].name;
}

bool DBSERVER::SetDataField(int pos, DATAFIELD field) {
    State& s = *s_;
    if (!s.Open()) return false;
    if (pos < 1 || pos > FCount()) {
        // A table class binding a field the file lacks: the open fails.
        std::string missing = s.lastMissing.empty() ? rt::Upper(field.Name()) : s.lastMissing;
        // The name is copied out before Reset, and the message is built after it, so Reset has to
        // leave `display` in place.
        s.Reset();
        SetStatus(text::NoField(s.display, missing));
        return false;
    }
    s.dataFields[pos - 1] = std::move(field);
    return true;
}

const DATAFIELD* DBSERVER::DataField(int pos) const {
    if (pos < 1 || pos > FCount()) return nullptr;
    return &s_->dataFields[pos - 1];
}

// Handles the alias code alone and answers false for others. The lookup is rebuilt because it was
// made from the aliases, and would not know the new one.
bool DBSERVER::FieldInfo(int code, int pos, const rt::Value& value) {
    constexpr int kAlias = 5;
    if (code != kAlias || pos < 1 || pos > FCount() || !value.IsText()) return false;
    s_->aliases[pos - 1] = rt::Upper(rt::Trim(value.AsText()));
    s_->lookup.Build(s_->file->Fields(), s_->aliases);
    return true;
}

rt::Value DBSERVER::FieldGet(std::string_view name) const { return FieldGet(FieldPos(name)); }

// Decodes from the row in memory, so a value from FieldPut is seen before it is written. An
// unknown name arrives as position 0 and gives an empty value, with no status set.
rt::Value DBSERVER::FieldGet(int pos) const {
    const State& s = *s_;
    if (!s.Open() || pos < 1 || size_t(pos) > s.file->Fields().size()) return {};
    return DecodeField(s.file->Fields()[pos - 1], s.row.data() + s.file->Header().offsets[pos - 1]);
}

// Looks at the stored bytes, not the decoded value: blank means spaces throughout. A missing field
// or a closed table gives false, the same as a filled field.
bool DBSERVER::FieldBlank(std::string_view name) const {
    const int pos = FieldPos(name);
    if (pos == 0) return false;
    const State& s = *s_;
    const std::string_view bytes(s.row.data() + s.file->Header().offsets[pos - 1], s.file->Fields()[pos - 1].length);
    return bytes.find_first_not_of(' ') == std::string_view::npos;
}

bool DBSERVER::FieldPut(std::string_view name, const rt::Value& value) {
    if (!s_->Open()) return false;
    int pos = FieldPos(name);
    if (pos == 0) return s_->Fail(text::NoField(s_->display, rt::Upper(name)));
    return FieldPut(pos, value);
}

bool DBSERVER::FieldPut(int pos, const rt::Value& value) {
    State& s = *s_;
    if (!s.Open()) return false;
    if (pos < 1 || pos > FCount()) return s.Fail(text::NoField(s.display, std::to_string(pos)));
    const DbField& f = s.file->Fields()[pos - 1];
    // Encoded into a separate buffer, so a value that does not fit, or a refusal by MayWrite,
    // leaves the row untouched.
    std::string bytes(f.length, ' ');
    if (!EncodeField(f, value, bytes.data())) return s.Fail(text::ValueDoesNotFit(s.display, f.name));
    if (!s.MayWrite()) return false;
    // Replaces exactly f.length bytes, which keeps the row's length and the offsets of later
    // fields. Nothing is written to the file here; `dirty` marks the row as changed, and `orig` is
    // not altered.
    s.row.replace(s.file->Header().offsets[pos - 1], f.length, bytes);
    s.dirty = true;
    return s.Ok();
}

}  // namespace rdd
