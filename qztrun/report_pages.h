#pragma once
// Lays a report's rows out on pages and records them through a Tresk job:
// on every page the title, the dealers (on as many lines as they take) and
// the date printed, the column headings and "Page n of m"; one line per
// row; the totals on the last.
#include "qztrun/report_defs.h"
#include "qztrun/report_rows.h"
#include "qztrun/tresk_job.h"

#include <functional>
#include <string>

namespace qztrun {

struct ReportHeading {
    std::string title;
    std::string printed;  // "Printed 12/12/2026"
};

// Pages the report takes.
int CountPages(TreskJob& job, const ReportDef& def, const ReportHeading& heading, const ReportRows& rows);

// Records every page of one copy; `more` is asked after each page and
// stops the recording when it answers false. False when Tresk refused a
// page or a record.
bool RecordReport(TreskJob& job, const ReportDef& def, const ReportHeading& heading, const ReportRows& rows,
                  const std::function<bool()>& more = {});

}  // namespace qztrun
