#include "frame/app.h"

#include "frame/contracttables.h"
#include "frame/inifile.h"
#include "frame/msgbox.h"
#include "frame/session.h"
#include "frame/shell.h"
#include "frame/splash.h"

#include "gui/event.h"
#include "rdd/dbserver.h"
#include "runtime/settings.h"
#include "tables/name.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace frame {

std::string WorkFolder() {
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

void APP::START() {
    INITIALIZE();
    shell_ = new STANDARDSHELLWINDOW(this);
    shell_->Show(gui::SHOWZOOMED);
    try {
        if (ISTABLESEMPTY()) shell_->SELECTDEALER();
        else shell_->Caption("Zarvo for Windows - " + GETDEALERNAME());
        if (rt::RTrim(GETDEALERNAME()).empty()) shell_->Caption("Zarvo for Windows - NO DEALER SELECTED");
    } catch (const gui::OperationAbandoned&) {
        return;  // the dealer table could not be opened: the program ends
    }
    rt::SetEpoch(2000);
    const std::string folder = WorkFolder();
    WRITEINIINFO("qzt.ini", "Defaults", "DataDir", folder);
    WRITEINIINFO("qzt.ini", "Defaults", "LibDir", folder);
    Exec();
}

void APP::INITIALIZE() {
    for (int i = 0; i < 2; ++i) (new SPLASHSCREEN(this))->Show();
}

bool APP::ISTABLESEMPTY() {
    for (const char* name : kCheckedTables) {
        auto table = std::make_unique<rdd::DBSERVER>(name, false);
        // A table that another workstation has open is read shared for its
        // first row: its rows are a live batch. A table that does not open
        // at all, or holds only deleted rows, has no contract to take the
        // dealer from: it counts as empty.
        if (table->Status()) table = std::make_unique<rdd::DBSERVER>(name, true, true);
        if (table->Status()) continue;
        table->GoTop();
        if (table->RecCount() > 0 && !table->Eof()) {
            CURRENT_DLR_ID = static_cast<long>(table->FieldGet("DLR_ID").AsInt());
            table->Close();
            return false;
        }
        table->Close();
    }
    return true;
}

std::string APP::GETDEALERNAME() {
    std::unique_ptr<tables::NAME> dealers;
    for (int attempt = 1; attempt <= 10; ++attempt) {
        dealers = std::make_unique<tables::NAME>(rt::Value(), rt::Value(true), rt::Value(true));
        if (!dealers->Status()) break;
    }
    if (dealers->Status()) {
        MYINFOBOX(dealers->Status()->Description());
        throw gui::OperationAbandoned{};
    }
    std::string name;
    dealers->SetOrder("ID_NO");
    if (dealers->Seek(rt::Value(CURRENT_DLR_ID), false)) name = dealers->FieldGet("NAME").AsText();
    dealers->Close();
    return name;
}

}  // namespace frame
