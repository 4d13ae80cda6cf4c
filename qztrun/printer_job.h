#pragma once
// A printed report handed to the print service's default printer as one
// job, once its PDF is whole and in place. The PDF stays as the record of
// what was printed.
#include <string>

class QMessageBox;

namespace qztrun {

// True when the printer accepted the job. Otherwise `error` says in plain
// words why the report did not reach the printer and where its PDF is.
bool HandToPrinter(const std::string& pdf, const std::string& title, std::string* error);

// When the report did not reach the printer and the runtime has a display,
// a message box that says why and where the PDF is; shown once the line on
// standard error is out, as the clerk may leave the box open.
void ShowNotPrintedBox();

// That box, ready to be shown (exec) in the runtime's application: the
// shape of the program's boxes, its text whole however long the PDF's
// path. The caller owns it.
QMessageBox* NewNotPrintedBox(const std::string& why, const std::string& pdf);

}  // namespace qztrun
