/*
 * Reads the account of the first row and the table's own path, closes the table, and only then
 * checks the account and copies the file. Each outcome shows one information box and returns its
 * own Transfer value, so callers need not report anything. CURRENT_ETCH_ID keeps its old value
 * when the table does not open and is overwritten otherwise, even if the copy later fails.
 */
#include "frame/reports/transfer_file.h"

#include "frame/dealers/datestamp.h"
#include "frame/forms/table_open.h"
#include "frame/msgbox.h"
#include "frame/reports/file_copy.h"
#include "frame/reports/transfer_name.h"
#include "frame/session.h"

#include "gui/cp1252.h"
#include "rdd/filespec.h"
#include "tables/etch.h"

#include <QFile>

namespace reports {
namespace {

// The name on disk: Windows-1252 text in the file system's encoding, and an
// existing file whose name differs only in letter case is the same file.
std::string DiskName(const std::string& name) {
    const QByteArray encoded = QFile::encodeName(gui::ToQt(name));
    std::string disk(encoded.constData(), size_t(encoded.size()));
    const std::string existing = rdd::FILESPEC(disk).Resolve();
    // Reusing the existing spelling makes the copy replace "ABC.DBF" instead of adding "abc.dbf"
    // beside it on a case-sensitive disk.
    return existing.empty() ? disk : existing;
}

}  // namespace

std::string TransferFileName(const std::string& account) { return frame::MAKEFILENAME(account) + ".dbf"; }

Transfer MakeTransferFile() {
    std::string source;
    {
        tables::ETCH etch(rt::Value(), rt::Value(true));
        if (etch.Status()) {
            frame::MYINFOBOX(forms::StatusText(etch));
            return Transfer::OpenFailed;
        }
        // An empty table gives an empty account, which ends below like a blank one.
        frame::CURRENT_ETCH_ID = etch.Eof() ? std::string() : etch.ETCH_ID().AsText();
        // Taken while the table is open, for the copy after the block.
        source = etch.FileSpec().FullPath();
        etch.Close();
    }
    const std::string& account = frame::CURRENT_ETCH_ID;
    if (rt::Trim(account).empty()) {
        frame::MYINFOBOX(kNothingToSend);
        return Transfer::NothingToSend;
    }
    const std::string trimmed = rt::Trim(account);
    if (std::string why = AccountRefusal(trimmed); !why.empty()) {
        frame::MYINFOBOX("No transfer file was created, because the Etch account \"" + Printable(trimmed) + "\" " +
                         why + ".");
        return Transfer::Refused;
    }
    if (std::string why = CopyWhole(source, DiskName(TransferFileName(account))); !why.empty()) {
        frame::MYINFOBOX("No transfer file was created, because " + why + ".");
        return Transfer::CopyFailed;
    }
    frame::MYINFOBOX(account + "_" + frame::MONTHYEAR(rt::Date::Today()) + " transfer file created");
    return Transfer::Created;
}

}  // namespace reports
