#pragma once
// The report runtime: QZTRUN.exe <control table> <report number> [/B].
// It reads the data folder from "qzt.ini", the report's row of the control
// table and the report's table there, then prints the report ("/B": a PDF
// file in the data folder's "reports" folder, the row's number of copies)
// or shows it in a preview window. A printed report's PDF then goes to the
// print service's default printer as one job. Failures go to standard
// error; a report that did not reach the printer keeps its PDF.
#include <ostream>

namespace qztrun {

// The process's exit status: 0 when the report was printed (the printer
// accepted the job) or shown.
int Run(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace qztrun
