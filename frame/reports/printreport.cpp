#include "frame/reports/printreport.h"

#include "runtime/winexec.h"

namespace frame {
namespace {
constexpr int kShowNormal = 5;  // shown as it is, not activated differently
}

std::string ReportCommandLine(int number) { return "QZTRUN.exe QZT_CTRL.dbf " + std::to_string(number) + " /B"; }

void PRINTREPORT(int number) { rt::WinExec(ReportCommandLine(number), kShowNormal); }

}  // namespace frame
