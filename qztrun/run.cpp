/*
 * Takes one report from the command line to an exit status. The steps are chained through `ok`, so
 * the first failure skips the rest and its message goes to standard error. The data folder is
 * entered early, because the reports folder and tables named without a path are looked up relative
 * to it. Printing writes a temporary PDF, puts it in place under its own name and hands it to the
 * printer; otherwise the same rows go to the preview window.
 */
#include "qztrun/run.h"

#include "qztrun/control_table.h"
#include "qztrun/part_files.h"
#include "qztrun/preview_window.h"
#include "qztrun/printer_job.h"
#include "qztrun/report_file.h"
#include "qztrun/report_pages.h"
#include "qztrun/report_rows.h"

#include "runtime/date.h"
#include "runtime/profile.h"
#include "runtime/value.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace qztrun {
namespace {

constexpr const char* kReportsFolder = "reports";  // in the data folder

struct Arguments {
    std::string control;
    int number = 0;
    bool print = false;
};

bool Parse(int argc, char** argv, Arguments* args, std::string* error) {
    // The program name counts too, so two arguments make argc 3 and "/B" makes it 4. Another third
    // argument is refused, not ignored.
    if (argc < 3 || argc > 4 || (argc == 4 && !rt::EqualsNoCase(argv[3], "/B"))) {
        *error = "usage: QZTRUN.exe <control table> <report number> [/B]";
        return false;
    }
    args->control = argv[1];
    const std::string number = argv[2];
    // Three digits at most keep std::stoi from throwing: "007" gives 7, while "-1", "1000" and an
    // empty text give 0, which is then looked up like any other number.
    const bool digits = !number.empty() && number.size() <= 3 &&
                        number.find_first_not_of("0123456789") == std::string::npos;
    args->number = digits ? std::stoi(number) : 0;
    if (!FindReport(args->number)) {
        *error = "unknown report number \"" + number + "\" (reports are numbered " + std::to_string(kFirstReport) +
                 " to " + std::to_string(kLastReport) + ")";
        return false;
    }
    args->print = argc == 4;
    return true;
}

// The data folder that the program wrote into "qzt.ini"; without one, the
// folder the runtime was started in, where the program keeps its tables.
bool EnterDataFolder(std::string* error) {
    const std::string folder = rt::RTrim(rt::GetPrivateProfileString("Defaults", "DataDir", "", 4096, "qzt.ini"));
    if (folder.empty()) return true;
    // This moves the whole process, so every later relative path starts from the data folder.
    if (::chdir(folder.c_str()) != 0) {
        *error = "cannot open the data folder " + folder + " named in " + rt::ProfilePath("qzt.ini");
        return false;
    }
    return true;
}

std::string Today() {
    const rt::Date d = rt::Date::Today();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.Month(), d.Day(), d.Year());
    return buf;
}

// All copies go into one PDF: the recording is repeated within a single job, and a failure in one
// copy discards the whole file.
bool Print(const ReportDef& def, const ReportHeading& heading, const ReportRows& rows, int copies,
           std::ostream& out, std::string* error) {
    const std::string folder = kReportsFolder;
    std::error_code ec;
    // The error code keeps this from throwing; the check below decides, so a folder that already
    // exists passes.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        *error = "cannot make the folder for reports in the data folder";
        return false;
    }
    const std::string name = ReportFileName(def.number, heading.title, std::time(nullptr));
    const std::string temp = TemporaryPath(folder, name);
    const PartFileGuard guard(temp);
    bool ok;
    {
        // The inner block closes the job before the file is moved or removed. After End the
        // destructor finds nothing left to do.
        TreskJob job;
        ok = job.StartPrint(temp);
        for (int copy = 0; ok && copy < copies; ++copy) ok = RecordReport(job, def, heading, rows);
        job.End(!ok);
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        *error = "the report could not be printed";
        return false;
    }
    const std::string placed = PutInPlace(temp, folder, name, error);
    if (placed.empty()) return false;
    const std::string record = std::filesystem::absolute(placed, ec).string();
    // Written before the hand-over, so the PDF's place is known even when the printer refuses the
    // job.
    out << record << "\n";
    return HandToPrinter(record, std::filesystem::path(record).stem().string(), error);
}

}  // namespace

int Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    Arguments args;
    std::string error;
    ControlRow control;
    ReportRows rows;
    bool ok = Parse(argc, argv, &args, &error);
    // Null only when Parse failed. The steps below use it only while `ok` holds, and the error
    // line then leaves the report number out.
    const ReportDef* def = ok ? FindReport(args.number) : nullptr;
    ok = ok && EnterDataFolder(&error);
    if (ok) RemoveLeftoverParts(kReportsFolder);
    ok = ok && EnsureControlTable(args.control, &error) &&
         ReadControlRow(args.control, args.number, &control, &error);
    ReportHeading heading;
    if (ok) {
        // The control row's title and table name take precedence; an empty one falls back to the
        // report's own.
        heading.title = control.title.empty() ? def->title : control.title;
        heading.printed = "Printed " + Today();
        ok = ReadReportRows(*def, control.table.empty() ? def->table : control.table, &rows, &error);
    }
    if (ok) ok = args.print ? Print(*def, heading, rows, control.copies, out, &error)
                            : ShowPreview(*def, heading, rows, &error);
    if (ok) return 0;
    err << "QZTRUN: " << (def ? "report " + std::to_string(def->number) + ": " : std::string()) << error << "\n";
    // Flushed first, so the message is out even if the box keeps the process waiting.
    err.flush();
    ShowNotPrintedBox();
    return 1;
}

}  // namespace qztrun
