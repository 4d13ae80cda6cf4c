#pragma once
// The etch transfer file: a copy of the etch table file named after the
// etch account of the table's first row and today's date stamp
// (MAKEFILENAME of the account + ".dbf", in the current folder). The account
// becomes CURRENT_ETCH_ID. The clerk is told what came of it in an
// information box:
// - the table does not open: the table's status description;
// - no row: "There are no Etch Contracts ready to send so no file was created  ";
// - an account that cannot stand in a file name (a folder separator, "..",
//   a control character, a character Windows refuses): no file, and why;
// - a copy that fails: no file (an earlier one of that name stays), and why;
// - done: the account as stored, "_", the date stamp, " transfer file created".
#include <string>

namespace reports {

inline constexpr const char* kNothingToSend = "There are no Etch Contracts ready to send so no file was created  ";

enum class Transfer { Created, NothingToSend, OpenFailed, Refused, CopyFailed };

Transfer MakeTransferFile();

// The transfer file's name for an account today (MAKEFILENAME + ".dbf").
std::string TransferFileName(const std::string& account);

}  // namespace reports
