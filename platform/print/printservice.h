#pragma once
// The system's print service: which printer is the default one (as the
// user set it with the service's own tools), and a finished PDF file
// handed to a printer as one job. Where the service is, the client library
// decides (CUPS_SERVER, client.conf, the local socket).
#include <string>

namespace print {

enum class Outcome {
    Accepted,      // the printer took the job
    NoPrinter,     // no default printer, or no printer of that name
    ServiceDown,   // the print service did not answer
    Refused,       // the printer is stopped, not accepting jobs, or said no
    Unreadable,    // the file could not be read
};

struct JobResult {
    Outcome outcome = Outcome::NoPrinter;
    std::string printer;  // the printer's name, when there is one
    int job = 0;          // the job's number, when accepted
    std::string why;      // in plain words, when not accepted
};

// The default printer's name; "" when there is none, or when the service
// does not answer (`result`, when given, says which).
std::string DefaultPrinter(JobResult* result = nullptr);

// Hands the PDF `file` to `printer` ("" for the default printer) as one
// job titled `title`, `copies` copies, and tells whether it was accepted.
// A printer that is stopped is not given the job: it would wait there
// unseen.
JobResult SubmitPdf(const std::string& file, const std::string& title, const std::string& printer = "",
                    int copies = 1);

}  // namespace print
