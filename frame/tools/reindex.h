#pragma once
// The table maintenance tools: REINDEX, the "ReIndex Tables" dialog, packs
// the dealer table, the etch table or both (the rows marked deleted are
// removed) and builds their index files again, each step under a progress
// window; WORKINGDIALOG is a "Working" box that never shows.
//
// The dialog is disabled while a run goes on, so that a click that the
// progress window lets through cannot start a second run.
#include "frame/tools/progwin.h"

#include "gui/dialogwindow.h"

#include "rdd/dbserver.h"

#include <functional>
#include <string>
#include <vector>

namespace tools {

// One index file that a tool keeps: created from its key where it is
// missing, rebuilt where it exists.
struct IndexFileRow {
    std::string file;
    std::string key;
    bool unique = false;
    int extra = 0;  // passed on, not used
};

// The folder of the index files; empty: the data folder (the current directory).
extern std::string INDEX_FOLDER;
// Where the index file of that name is looked for and made.
std::string IndexPath(const std::string& file);

// The rows of each tool.
const std::vector<IndexFileRow>& DealerIndexRows();
const std::vector<IndexFileRow>& EtchIndexRows();

class REINDEX : public gui::DIALOGWINDOW {
public:
    explicit REINDEX(QObject* owner, const rt::Value& extra = {});

    void PREINIT() override;
    // Not closed (Esc, the close box) while a run goes on.
    bool QUERYCLOSE() override { return !running_; }
    void PBDONE();
    REINDEX& PBREINDEX();
    void INDEXDEALERS();
    void INDEXETCH();
    void PACKDBF(rdd::DBSERVER& table);
    void INDEXDBF(rdd::DBSERVER& table, const std::vector<IndexFileRow>& rows);
    REINDEX& CREATEINDEX(rdd::DBSERVER& table, const std::string& file, const std::string& key, bool unique);

    std::vector<std::string> ADATATABLES;
    bool Running() const { return running_; }

private:
    // Opens the table class exclusively, packs it and indexes it.
    void IndexTable(const char* tableClass, const std::vector<IndexFileRow>& rows);
    // A progress window for one step, shown.
    PROGWIN* StepWindow(const std::string& caption, const std::string& message);
    static void EndStep(rdd::DBSERVER& table, PROGWIN* window);
    // One pack or rebuild under its own progress window: the file lock,
    // then the work; a refused lock or a failed work says so in an error box.
    void Step(rdd::DBSERVER& table, const std::string& caption, const std::string& message,
              const std::function<bool()>& work, const std::string& failed, const std::string& inUse);
    static std::string TableName(const rdd::DBSERVER& table);
    bool running_ = false;
};

class WORKINGDIALOG : public gui::DIALOGWINDOW {
public:
    explicit WORKINGDIALOG(QObject* owner, const rt::Value& extra = {});
    void EXECMODAL() {}
    void Show(int = gui::SHOWNORMAL) override { EXECMODAL(); }
};

}  // namespace tools
