/*
 * Packs tables and rebuilds their index files from a modal dialog. PBREINDEX asks first, then
 * holds a Busy object while IndexTable opens a table, packs it and passes it to INDEXDBF, which
 * attaches or creates each index file, rebuilds them and closes the table. Each pack, creation or
 * rebuild has its own PROGWIN, fed by a progress block set on the table and taken off again by
 * EndStep. Since those updates let window messages through, running_ guards against a second run
 * or a close in the middle, and windows are held by QPointer.
 */
#include "frame/tools/reindex.h"

#include "frame/forms/table_open.h"
#include "frame/locks.h"
#include "frame/msgbox.h"

#include "gui/controls.h"
#include "gui/pointer.h"
#include "gui/registry.h"
#include "gui/seams.h"

#include "rdd/filespec.h"

#include <QPointer>

namespace tools {
namespace {

const gui::ClassRegistration<REINDEX> reindexRegistration("REINDEX");
const gui::ClassRegistration<WORKINGDIALOG> workingRegistration("WORKINGDIALOG");

constexpr int kLockTries = 3;

// While a run goes on: the dialog's controls disabled, and the run marked.
class Busy {
public:
    // Remembers only the controls that were enabled, so that one disabled beforehand is still
    // disabled after the run.
    Busy(gui::WINDOW& window, bool& running) : running_(running) {
        running_ = true;
        for (const auto& c : window.Controls())
            if (c->IsEnabled()) {
                c->Disable();
                disabled_.push_back(c.get());
            }
    }
    // As a destructor it runs on every way out of PBREINDEX, an exception included. The plain
    // pointers need the controls to outlive the run; PBDONE and QUERYCLOSE refuse to close the
    // dialog until then.
    ~Busy() {
        for (gui::CONTROL* c : disabled_) c->Enable();
        running_ = false;
    }

private:
    // Refers to the dialog's own flag, so a Busy must not outlive its dialog.
    bool& running_;
    std::vector<gui::CONTROL*> disabled_;
};

}  // namespace

std::string INDEX_FOLDER;

std::string IndexPath(const std::string& file) {
    // Tested first because back() must not be called on an empty string. Otherwise "idx" and
    // "idx/" both turn "ID_NO.NTX" into "idx/ID_NO.NTX".
    if (INDEX_FOLDER.empty()) return file;
    return INDEX_FOLDER.back() == '/' ? INDEX_FOLDER + file : INDEX_FOLDER + "/" + file;
}

// The keys are those of the table classes' own index files where a class
// has one of that name, else the field the file is named after.
const std::vector<IndexFileRow>& DealerIndexRows() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<IndexFileRow> rows{
        {"DlrEtchID.NTX", "ETCH_ID"},
        {"ID_NO.NTX", "ID_NO"},
    };
    return rows;
}

// ETCHCODE.NTX and ETCH_CODE.NTX have the same key but are two separate files, and both are
// maintained.
const std::vector<IndexFileRow>& EtchIndexRows() {
    static const std::vector<IndexFileRow> rows{
        {"ETCHCODE.NTX", "ETCH_CDE"},
        {"ETCH_DTE.NTX", "APP_DTE"},
        {"ETCH_CODE.NTX", "ETCH_CDE"},
        {"ETCH_DLR.NTX", "DLR_ID"},
        {"E_NAMVIN.NTX", "LNAME+VIN"},
    };
    return rows;
}

// ---- REINDEX ----

REINDEX::REINDEX(QObject* owner, const rt::Value&) : DIALOGWINDOW(owner, true) {
    SetName("REINDEX");
    // Fills ADATATABLES, so it has to run before the loop below copies the names into the combo
    // box.
    PREINIT();
    Create("ReIndex");
    std::vector<std::pair<std::string, rt::Value>> entries;
    for (const std::string& name : ADATATABLES) entries.emplace_back(name, rt::Value(name));
    ControlAs<gui::COMBOBOXEX>("CBDATABASES")->FillUsing(entries);
    Caption("ReIndex Tables");
    HyperLabel(gui::HYPERLABEL("REINDEX", "ReIndex Tables", "ReIndex Databases"));
    RegisterMethod("PBDONE", [this] { PBDONE(); });
    RegisterMethod("PBREINDEX", [this] { PBREINDEX(); });
    POSTINIT();
}

// PBREINDEX compares the chosen text with these same strings; a new entry does nothing until it
// has a branch there.
void REINDEX::PREINIT() { ADATATABLES = {"All Tables", "ETCH", "DEALERS"}; }

void REINDEX::PBDONE() {
    if (!running_) EndDialog(0);
}

REINDEX& REINDEX::PBREINDEX() {
    if (running_) return *this;
    if (frame::MYASKYN("This Process removes all deleted rows from the selected table(s) and reindexes the "
                       "table(s). Do you want to continue?",
                       this) != gui::IDYES)
        return *this;
    const std::string chosen = Control("CBDATABASES")->TextValue();
    // Lasts until the return, so the controls are disabled for both tables of an "All Tables" run,
    // and not yet while the question is asked.
    Busy busy(*this, running_);
    if (chosen == "DEALERS") {
        INDEXDEALERS();
    } else if (chosen == "ETCH") {
        INDEXETCH();
    } else if (chosen == "All Tables") {
        gui::Pointer(*this, gui::POINTERHOURGLASS);
        INDEXDEALERS();
        INDEXETCH();
        gui::Pointer(*this, gui::POINTERARROW);
    }
    return *this;
}

// Takes the table class by the name "NAME"; "DEALERS" is only the text in the list.
void REINDEX::INDEXDEALERS() { IndexTable("NAME", DealerIndexRows()); }
void REINDEX::INDEXETCH() { IndexTable("ETCH", EtchIndexRows()); }

void REINDEX::IndexTable(const char* tableClass, const std::vector<IndexFileRow>& rows) {
    std::unique_ptr<rdd::DBSERVER> table = forms::OpenTable(tableClass, false);
    if (!table) return;
    if (table->Status()) {
        frame::MYERRORBOX(forms::StatusText(*table), this);
        frame::MYERRORBOX("The " + TableName(*table) + " Database is NOT indexed", this);
        return;
    }
    // Packing comes first because it moves rows to new record numbers, and the indexes must be
    // built over the final ones. A pack that is refused or fails has shown its box by then, and
    // indexing goes ahead all the same.
    PACKDBF(*table);
    INDEXDBF(*table, rows);
}

std::string REINDEX::TableName(const rdd::DBSERVER& table) { return table.FileSpec().FileName(); }

// The window belongs to the dialog's owner, not to the dialog. Step shows it, and EndStep ends and
// destroys it.
PROGWIN* REINDEX::StepWindow(const std::string& caption, const std::string& message) {
    auto* window = new PROGWIN(Owner(), false);
    window->Caption(caption);
    window->Control("MESSAGE")->Caption(message);
    return window;
}

void REINDEX::EndStep(rdd::DBSERVER& table, PROGWIN* window) {
    // Taken off before the window goes and even when the window is gone already, so that later
    // work on the table does not report to a finished step.
    table.SetOrderCondition({});
    if (!window) return;
    window->EndDialog(0);
    window->Destroy();
}

namespace {
// The progress block: the step's window shows how far the server has got.
rdd::DBSERVER::ProgressBlock Block(PROGWIN* window) {
    // The QPointer turns null when the window is destroyed, so a late report does nothing instead
    // of calling a dead object.
    return [w = QPointer<PROGWIN>(window)](long position, long total) {
        if (w) w->UPDATE(position, total);
    };
}
}  // namespace

void REINDEX::Step(rdd::DBSERVER& table, const std::string& caption, const std::string& message,
                   const std::function<bool()>& work, const std::string& failed, const std::string& inUse) {
    // Messages handled during the work could destroy the window; EndStep then gets null and only
    // clears the block.
    QPointer<PROGWIN> window = StepWindow(caption, message);
    window->Show();
    table.SetOrderCondition(Block(window));
    if (frame::FILELOCK(table, kLockTries)) {
        if (!work()) frame::MYERRORBOX(failed, this);
    } else {
        frame::MYERRORBOX(inUse, this);
    }
    // Reached on all three outcomes: work done, work failed, lock refused.
    EndStep(table, window);
}

void REINDEX::PACKDBF(rdd::DBSERVER& table) {
    const std::string name = TableName(table);
    Step(table, "Packing " + name + " Database", "Packing. Please Wait...", [&] { return table.Pack(); },
         "Problem with Packing Database", "Database in use. The " + name + " Database is NOT packed");
    // Runs whatever the outcome of the step, as Step does not return one.
    table.Commit();
}

void REINDEX::INDEXDBF(rdd::DBSERVER& table, const std::vector<IndexFileRow>& rows) {
    const std::string name = TableName(table);
    for (const IndexFileRow& row : rows) {
        const std::string path = IndexPath(row.file);
        // An index file that is there and sound is rebuilt with the others.
        // One that cannot be attached (left empty by a run that was cut
        // short, or damaged) is made anew from its key, as a missing one is.
        if (!rdd::FILESPEC(path).Resolve(".ntx").empty() && table.SetIndex(path)) continue;
        // Only files that are missing or could not be attached get here. A refused lock skips this
        // one file; the loop goes on with the next.
        if (frame::FILELOCK(table, kLockTries)) {
            CREATEINDEX(table, path, row.key, row.unique);
        } else {
            frame::MYERRORBOX("Database in Use. Index NOT Created", this);
        }
    }
    // Follows the loop because a rebuild works on the index files attached to the table, and the
    // loop attaches them.
    Step(table, "Indexing " + name + " Database", "Indexing. Please Wait...", [&] { return table.Reindex(); },
         "Problem with Reindexing", "Database in use. The " + name + " Database is NOT indexed");
    // The table is finished after this call, so PACKDBF has to come before it.
    table.Close();
}

REINDEX& REINDEX::CREATEINDEX(rdd::DBSERVER& table, const std::string& file, const std::string& key,
                              bool unique) {
    QPointer<PROGWIN> window = new PROGWIN(Owner(), false);
    table.GoTop();
    window->Caption("Creating " + file + " Index");
    window->Control("MESSAGE")->Caption("Please Wait ...");
    // Only the message is seen during a creation. The progress block still calls UPDATE, whose
    // pump keeps the windows painted.
    window->Bar()->Hide();
    window->Show();
    table.SetOrderCondition(Block(window));
    const bool made = table.CreateIndex(rdd::FILESPEC(file), key, unique);
    // The progress window goes before any error box comes up.
    EndStep(table, window);
    if (!made) {
        // The table's own reason, if it has one, comes in a first box; the second box names the
        // file in any case.
        if (const std::string why = forms::StatusText(table); !why.empty()) frame::MYERRORBOX(why, this);
        frame::MYERRORBOX("The " + file + " Index is NOT created", this);
    }
    return *this;
}

// ---- WORKINGDIALOG ----

WORKINGDIALOG::WORKINGDIALOG(QObject* owner, const rt::Value&) : DIALOGWINDOW(owner, true) {
    SetName("WORKINGDIALOG");
    PREINIT();
    Create("WorkingDialog");
    Caption("Working");
    HyperLabel(gui::HYPERLABEL("WORKINGDIALOG", "Working"));
    POSTINIT();
}

}  // namespace tools
