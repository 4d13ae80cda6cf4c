#pragma once
// Starting the report runtime for one report: "QZTRUN.exe QZT_CTRL.dbf ",
// the report number in decimal, " /B". The runtime finds the data folder
// in "qzt.ini" and reads the tables itself; this program neither waits for
// it nor looks at whether it started.
#include <string>

namespace frame {

std::string ReportCommandLine(int number);
void PRINTREPORT(int number);

}  // namespace frame
